/*
 * Runs shell commands through popen and collects everything they write. The Python reader and the
 * validator check are command lines built on that, and each turns a nonzero exit status into a
 * test failure that shows the captured output.
 */
#include "docx/ReadBack.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

#include "support/TestSupport.h"

namespace tessary::test {

std::string RunCommand(const std::string& command, int& status) {
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> chunk{};
    // fread returns 0 only at end of stream or on error, which ends the loop; a partial last chunk
    // is appended by its count.
    while (std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) {
        out.append(chunk.data(), read);
    }
    status = pclose(pipe.release());
    return out;
}

std::string RunPythonOn(const std::string& script, const std::filesystem::path& file) {
    int status = 0;
    std::string out =
        RunCommand("/usr/bin/python3 -c '" + script + "' '" + file.string() + "' 2>&1", status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

void ExpectValidResult(const std::filesystem::path& master, const std::filesystem::path& target,
                       const std::filesystem::path& result) {
    int status = 0;
    const std::string report = RunCommand(
        (SharedDir() / "tools" / "ooxml-validate").string() + " --baseline '" + target.string() +
            "' '" + result.string() + "' --master '" + master.string() + "' 2>&1",
        status);
    EXPECT_EQ(status, 0) << report;
}

}  // namespace tessary::test
