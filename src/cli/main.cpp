// tessary-insert: the insertion of one master document into many targets, without a window.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/Manual.h"
#include "cli/Options.h"

namespace {

using namespace tessary::cli;

// Help and Version print to standard output and give kExitDone, while Pages and DryRun get both
// streams. Insert leaves the switch, so the insert run, which writes only to standard error, also
// serves any command value the switch does not name.
int Dispatch(const Options& options) {
    switch (options.command) {
        case Command::Help:
            std::cout << HelpText();
            return kExitDone;
        case Command::Version:
            std::cout << "tessary-insert " << TESSARY_VERSION << '\n';
            return kExitDone;
        case Command::Pages:
            return RunPages(options, std::cout, std::cerr);
        case Command::DryRun:
            return RunDryRun(options, std::cout, std::cerr);
        case Command::Insert:
            break;
    }
    return RunInsert(options, std::cerr, ErrorOutputIsTerminal());
}

}  // namespace

// A parse failure prints its error and the usage line and gives kExitNotStarted before any command
// runs. A std::exception escaping a command is printed with the program prefix and gives
// kExitSomeFailed.
int main(int argc, char** argv) {
    UseUtf8Output();
    ParseResult parsed = ParseArguments(ProgramArguments(argc, argv));
    if (!parsed.options) {
        std::cerr << "tessary-insert: " << parsed.error << '\n' << UsageLine();
        return kExitNotStarted;
    }
    try {
        return Dispatch(*parsed.options);
    } catch (const std::exception& failure) {
        std::cerr << "tessary-insert: " << failure.what() << '\n';
    }
    return kExitSomeFailed;
}
