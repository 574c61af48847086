// The manual page is made from the same text as --help; what can go wrong is its troff.

#include <cstdlib>
#include <gtest/gtest.h>

#include "cli/CliRun.h"

namespace tessary::test {
namespace {

TEST(Manual, PageFormatsWithoutWarnings) {
    const char* binary = std::getenv("TESSARY_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    std::string page = std::string(binary) + "/src/cli/tessary-insert.1";

    EXPECT_EQ(CommandOutput("groff -man -ww -z " + Quoted(page)), "");
    std::string text = CommandOutput("groff -man -Tutf8 -P-cbou -rLL=2000n " + Quoted(page));
    EXPECT_NE(text.find("written as \\t, \\n, \\r or \\xHH, and (outside Windows) a backslash"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace tessary::test
