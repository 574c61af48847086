#pragma once

// What the batch command needs from the platform's console: its arguments as UTF-8 texts,
// output shown as UTF-8, and whether progress goes to a terminal.

#include <string>
#include <vector>

namespace tessary::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv);
void UseUtf8Output();
bool ErrorOutputIsTerminal();

}  // namespace tessary::cli
