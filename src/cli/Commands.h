#pragma once

// The commands of tessary-insert. Each returns the exit status.

#include <ostream>

#include "cli/Options.h"

namespace tessary::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitNotStarted = 2;

int RunInsert(const Options& options, std::ostream& err, bool errIsTerminal);
int RunDryRun(const Options& options, std::ostream& out, std::ostream& err);
int RunPages(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace tessary::cli
