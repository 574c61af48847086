#pragma once

// Starting a program of the build as a user would: through CreateProcessW with a UTF-16
// command line, its console output collected.

#include <filesystem>
#include <string>
#include <vector>

namespace tessary::test {

struct ProgramResult {
    unsigned long exitCode = 0;
    std::string out;  // standard output and error, as the console would show them
};

// Runs program (relative to the test's working folder) with arguments and waits for it; the
// output goes through the file outputLog.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& outputLog);

}  // namespace tessary::test
