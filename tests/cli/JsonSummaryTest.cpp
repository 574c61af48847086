// Paths are bytes: the summary must stay valid JSON whatever a file name holds, and give the
// exact name back.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/JsonSummary.h"

namespace tessary::cli {
namespace {

TEST(JsonSummary, KeepsEveryNameExactly) {
    struct Case {
        std::string name;
        std::string shown;  // "path" as a strict reader reads it
        std::string hex;    // "path_hex", empty when there is none
    };
    const Case cases[] = {
        {"a\"b\\c", "a\"b\\c", ""},
        {"tab\there\nline", "tab\there\nline", ""},
        {std::string("nul\0x", 5), std::string("nul\0x", 5), ""},
        {"caf\xC3\xA9 \xF0\x9F\x93\x84", "caf\xC3\xA9 \xF0\x9F\x93\x84", ""},
        {"latin1 \xE9t\xE9", "latin1 \xEF\xBF\xBDt\xEF\xBF\xBD", "6c6174696e3120e974e9"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD", "63757420e282"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
         "737572726f6761746520eda080"},
    };
    for (const Case& c : cases) {
        TargetResult result{c.name, "out/x.docx", false, "failed on " + c.name, 1.5};
        auto summary = nlohmann::json::parse(SummaryJson({result}, 2.25, 2048));
        const auto& target = summary.at("targets").at(0);
        EXPECT_EQ(target.at("path"), c.shown) << c.name;
        if (c.hex.empty()) {
            EXPECT_FALSE(target.contains("path_hex")) << c.name;
        } else {
            EXPECT_EQ(target.value("path_hex", ""), c.hex) << c.name;
        }
        EXPECT_FALSE(target.contains("output_hex"));
        EXPECT_EQ(summary.at("failed"), 1);
    }
}

}  // namespace
}  // namespace tessary::cli
