#pragma once

// One automation call as both the recording fake and the Windows test server log it, so
// call sequences can be compared with the expected tables in one canonical text form:
//   "call ActiveWindow.Selection.MoveUp(Unit:I4=5, count:I2=1)"
//   "put ActiveWindow.Selection.Find.Text(BSTR=needle)"
//   "call Documents.Open(BSTR&=C:\in\a.docx)"

#include <string>
#include <vector>

namespace tessary::automation {

enum class ArgType { I2, I4, Bool, BStr };

struct CallArg {
    std::string name;  // empty for a positional argument
    ArgType type = ArgType::BStr;
    bool byRef = false;
    std::string value;  // decimal, "true"/"false", or the text
};

enum class CallKind { Create, Method, PropertyGet, PropertyPut };

struct CallRecord {
    CallKind kind = CallKind::Method;
    std::string member;  // path from the application object, e.g. "Documents.Open"
    std::vector<CallArg> args;

    std::string ToString() const;
};

CallArg I4(const std::string& name, long value);
CallArg I2(const std::string& name, int value);
CallArg Bool(const std::string& name, bool value);
CallArg BStr(const std::string& name, const std::string& value, bool byRef = false);

std::vector<std::string> ToStrings(const std::vector<CallRecord>& calls);

}  // namespace tessary::automation
