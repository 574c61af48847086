// Paths are bytes: the summary must stay valid JSON whatever a file name holds.

#include <gtest/gtest.h>

#include "cli/JsonSummary.h"

namespace tessary::cli {
namespace {

// In these cases, bytes that cannot stand raw in JSON become escapes and well-formed UTF-8 passes
// through unchanged. Each ill-formed byte becomes one U+FFFD (EF BF BD): the cut two-byte sequence
// gives two, and the three-byte surrogate gives three.
TEST(JsonString, EscapesAndRepairsWhatJsonCannotHold) {
    struct Case {
        std::string text, json;
    };
    const Case cases[] = {
        {"a\"b\\c", R"("a\"b\\c")"},
        {"tab\there\nline", R"("tab\there\nline")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x1f", R"("\u001f")"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x84",
         "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x84\""},
        {"latin1 \xE9t\xE9", "\"latin1 \xEF\xBF\xBDt\xEF\xBF\xBD\""},
        {"cut \xE2\x82", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong \xC0\xAF", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"surrogate \xED\xA0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    // JsonString's result includes the surrounding quotes; on a failure the raw input is printed
    // beside the mismatch.
    for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace tessary::cli
