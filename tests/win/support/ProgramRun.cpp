/*
 * Starts a program of the build as a child process and collects what it prints. The program's path
 * is made absolute, each argument is converted to UTF-16 and quoted for CommandLineToArgvW, and an
 * inheritable log file serves as both standard output and standard error. After the child ends,
 * its exit code is taken and the log is read back whole as bytes.
 */
#include "win/support/ProgramRun.h"

#include <windows.h>

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "shell/win/Utf16.h"

namespace tessary::test {
namespace {

// Quoted as CommandLineToArgvW reads it back: backslashes before a quote, or before the
// closing quote, are doubled.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
        } else {
            // The backslashes already copied get as many again plus one, so the reader gives back
            // the originals and a literal quote: a\"b becomes a\\\"b.
            if (c == L'"') quoted.append(backslashes + 1, L'\\');
            // Backslashes that aren't followed by a quote are kept as they are, so the count
            // starts again.
            backslashes = 0;
        }
        quoted += c;
    }
    quoted.append(backslashes, L'\\');
    return quoted + L"\"";
}

std::string ReadBytes(const std::filesystem::path& path) {
    // Binary, so the CR LF pairs the child wrote reach the caller unchanged.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& outputLog) {
    wchar_t path[MAX_PATH] = {};
    // The absolute path serves both as the application name and as the first argument, so the
    // program is found relative to the test's working folder.
    GetFullPathNameW(win::Utf16(program).c_str(), MAX_PATH, path, nullptr);
    std::wstring commandLine = Quoted(path);
    for (const std::string& argument : arguments) {
        commandLine += L" " + Quoted(win::Utf16(argument));
    }

    // Inheritable, and CreateProcessW is asked to inherit handles, so the child can write to this
    // one.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE log = CreateFileW(outputLog.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = log;
    startup.hStdError = log;
    PROCESS_INFORMATION process{};
    ProgramResult result;
    // commandLine.data() is passed because CreateProcessW may write into its command-line buffer.
    if (!CreateProcessW(path, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        CloseHandle(log);
        ADD_FAILURE() << "cannot start " << program << ": error " << GetLastError();
        // On failure the result keeps exit code 0 and empty output, and the test is already marked
        // failed.
        return result;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &result.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(log);
    result.out = ReadBytes(outputLog);
    return result;
}

}  // namespace tessary::test
