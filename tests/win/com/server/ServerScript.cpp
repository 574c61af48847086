/*
 * Reads the server's scripted behaviour from environment variables and appends call lines to the
 * log file named by TESSARY_COM_LOG. Failures and Find answers are decided by counting the
 * matching lines already in that log, which is reread on each decision.
 */
#include "ServerScript.h"

#include <windows.h>

#include <fstream>

namespace tessary::comserver {
namespace {

// The member of a canonical line: "call Documents.Open(...)" -> "Documents.Open".
std::string MemberOf(const std::string& line) {
    // With no space, npos + 1 wraps to 0; "release Word.Application()" gives "Word.Application".
    const size_t start = line.find(' ') + 1;
    return line.substr(start, line.find('(', start) - start);
}

int CallsSoFar(const std::string& member) {
    std::ifstream log(Setting("TESSARY_COM_LOG"));
    int count = 0;
    for (std::string line; std::getline(log, line);) {
        // Property reads are left out, so only calls, creates and releases count toward a member's
        // occurrences.
        if (!line.starts_with("get ") && MemberOf(line) == member) ++count;
    }
    return count;
}

}  // namespace

std::string Setting(const char* name) {
    char buffer[4096];
    const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
    // An unset variable and a value of 4096 characters or more both come back empty, because the
    // call then returns 0 or the needed size.
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

void LogLine(const std::string& line) {
    const std::string path = Setting("TESSARY_COM_LOG");
    if (path.empty()) return;
    std::ofstream(path, std::ios::app | std::ios::binary) << line << "\n";
}

bool ShouldFail(const std::string& member) {
    const std::string script = Setting("TESSARY_COM_FAIL");
    const size_t hash = script.find('#');
    if (script.substr(0, hash) != member) return false;
    // "Documents.Open#3" fails when two such calls are already logged; with no '#', substr(0,
    // npos) is the whole text and n is 1.
    const int occurrence = hash == std::string::npos ? 1 : std::stoi(script.substr(hash + 1));
    return CallsSoFar(member) + 1 == occurrence;
}

std::string FailureText(const std::string& member) {
    const std::string text = Setting("TESSARY_COM_FAIL_TEXT");
    return text.empty() ? member + " failed" : text;
}

std::string ApplicationName() {
    const std::string name = Setting("TESSARY_COM_NAME");
    return name.empty() ? "Microsoft Word" : name;
}

bool Finds(const std::string& member) {
    const std::string script = Setting("TESSARY_COM_FIND");
    if (script == "nothing") return false;
    if (script.empty()) return true;
    // The current call is already logged, so with "2" the counts 1 and 2 find and 3 does not.
    return CallsSoFar(member) <= std::stoi(script);
}

// Anything but "none", unset included, means the places exist.
bool PlacesExist() { return Setting("TESSARY_COM_PLACES") != "none"; }

}  // namespace tessary::comserver
