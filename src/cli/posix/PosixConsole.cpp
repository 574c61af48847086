/*
 * Console hooks for POSIX: arguments are argv without the program name, output is left untouched,
 * and a terminal on stderr is tested with isatty.
 */
#include <cstdio>
#include <unistd.h>

#include "cli/Console.h"

namespace tessary::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

// Texts are UTF-8 already.
void UseUtf8Output() {}

bool ErrorOutputIsTerminal() { return isatty(fileno(stderr)) != 0; }

}  // namespace tessary::cli
