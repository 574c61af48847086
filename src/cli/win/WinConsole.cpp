// The arguments come from the UTF-16 command line, since argv holds them in the system code
// page, where a name outside it is lost.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <io.h>

#include "cli/Console.h"
#include "shell/win/Utf16.h"

namespace tessary::cli {

std::vector<std::string> ProgramArguments(int, char**) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) arguments.push_back(win::Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

void UseUtf8Output() { SetConsoleOutputCP(CP_UTF8); }

bool ErrorOutputIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace tessary::cli
