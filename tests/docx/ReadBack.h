#pragma once

// Reading results back with the independent tools of the Linux test machine: a shell
// command's output, and the OOXML validator's verdict on a result against its inputs.

#include <filesystem>
#include <string>

namespace tessary::test {

// The command's standard output (and whatever it redirects there); status is pclose's.
std::string RunCommand(const std::string& command, int& status);

// What a Python script (run with the system's python-docx) prints about file; a failing
// script fails the test.
std::string RunPythonOn(const std::string& script, const std::filesystem::path& file);

// Checks result with the validator, reporting only what it added to target and master.
void ExpectValidResult(const std::filesystem::path& master, const std::filesystem::path& target,
                       const std::filesystem::path& result);

}  // namespace tessary::test
