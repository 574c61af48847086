#pragma once

// The manual of tessary-insert, written once: --help shows its short form, the manual page
// tessary-insert(1) the whole of it.

#include <string>

namespace tessary::cli {

// The synopsis lines, as shown after a usage error.
std::string UsageLine();

// The short form: synopsis, what the command does, the options and the exit status.
std::string HelpText();

// The whole manual as a troff manual page (man(7) macros).
std::string ManPage(const std::string& version);

}  // namespace tessary::cli
