/*
 * Renders each CallRecord in the canonical text form: the kind word, the member path, then the
 * arguments as "name:TYPE&=value" joined by ", ". ToStrings turns a whole log into lines, and
 * WithoutGets drops the "get " lines. That makes the fake's log, which records no gets, comparable
 * with the server's log.
 */
#include "support/CallLog.h"

namespace tessary::automation {
namespace {

const char* TypeName(ArgType type) {
    switch (type) {
        case ArgType::I2:
            return "I2";
        case ArgType::I4:
            return "I4";
        case ArgType::Bool:
            return "BOOL";
        case ArgType::BStr:
            return "BSTR";
        case ArgType::Object:
            return "OBJ";
    }
    // This return is reached only for a value outside the named enumerators. The same holds for
    // the kind names below.
    return "?";
}

const char* KindName(CallKind kind) {
    switch (kind) {
        case CallKind::Create:
            return "create";
        case CallKind::Method:
            return "call";
        case CallKind::PropertyGet:
            return "get";
        case CallKind::PropertyPut:
            return "put";
        case CallKind::Release:
            return "release";
    }
    return "?";
}

}  // namespace

std::string CallRecord::ToString() const {
    std::string text = std::string(KindName(kind)) + " " + member + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        const CallArg& arg = args[i];
        if (i > 0) text += ", ";
        // An unnamed argument prints its type alone. A by-reference unnamed BSTR holding
        // "C:\in\a.docx" gives "BSTR&=C:\in\a.docx".
        if (!arg.name.empty()) text += arg.name + ":";
        text += TypeName(arg.type);
        if (arg.byRef) text += "&";
        text += "=" + arg.value;
    }
    return text + ")";
}

std::vector<std::string> ToStrings(const std::vector<CallRecord>& calls) {
    std::vector<std::string> lines;
    lines.reserve(calls.size());
    for (const CallRecord& call : calls) lines.push_back(call.ToString());
    return lines;
}

std::vector<std::string> WithoutGets(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        // Matching includes the space, so only the get kind is dropped and not a member name that
        // starts with "get".
        if (!line.starts_with("get ")) kept.push_back(line);
    }
    return kept;
}

}  // namespace tessary::automation
