// --dry-run: where the master would go in each target, or why not, and nothing written.

#include <gtest/gtest.h>

#include "cli/CliRun.h"
#include "docx/DocxBuilder.h"
#include "support/TestSupport.h"

namespace tessary::test {
namespace {

// One dry run: the mode options, the target's raw body XML, the expected report after the path
// prefix, and the expected exit code.
struct DryRunCase {
    std::string name;
    std::vector<std::string> modeArgs;
    std::string targetBody;
    std::string line;  // printed after "in/a.docx: "
    // 0 when the master is placed, 1 when it is not.
    int exitCode;
};

// Makes the test output show the case's name rather than its bytes.
void PrintTo(const DryRunCase& c, std::ostream* os) { *os << c.name; }

// The page break after Alpha one puts Beta two and Gamma two on page 2.
const std::string kTwoPages = ParagraphsXml({"Alpha one\f", "Beta two", "Gamma two"});
// Longer than the roughly 40 characters of context shown on each side.
const std::string kLong(60, 'x');

class DryRun : public ::testing::TestWithParam<DryRunCase> {};

// Nothing may be written: the target keeps its bytes, out stays empty, and in holds only a.docx.
TEST_P(DryRun, TellsWhereTheMasterWouldGoAndWritesNothing) {
    TempDir dir;
    dir.MakeDir("out");
    dir.MakeDir("in");
    WriteParagraphs(dir.path() / "master.docx", {"MASTER"});
    DocxBuilder(GetParam().targetBody).Write(dir.path() / "in/a.docx");
    std::string before = ReadBytes(dir.path() / "in/a.docx");

    std::vector<std::string> args = {"--master", "master.docx", "--dry-run"};
    args.insert(args.end(), GetParam().modeArgs.begin(), GetParam().modeArgs.end());
    // The "--" ends the options, so the target path is never taken for one.
    args.insert(args.end(), {"--", "in/a.docx"});
    CliResult result = RunCli(args, dir.path());

    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
    // The report goes to stdout, one line per place, each starting with the target's path.
    EXPECT_EQ(result.out, "in/a.docx: " + GetParam().line + "\n");
    EXPECT_EQ(ReadBytes(dir.path() / "in/a.docx"), before);
    EXPECT_TRUE(FileNames(dir.path() / "out").empty());
    EXPECT_EQ(FileNames(dir.path() / "in"), std::vector<std::string>{"a.docx"});
}

// The report gives the page and the document-wide paragraph number, then the text before in
// quotes, then [here] for an insertion point or the matched text in brackets for a span that is
// replaced, then the text after; ¶ marks paragraph ends. TWO finds "two", so matching ignores
// case. With --all each match gets its own line. In the context case the text before is 39 x's
// plus Y, 40 characters in all.
INSTANTIATE_TEST_SUITE_P(
    EachMode, DryRun,
    ::testing::Values(
        DryRunCase{
            "start",
            {"--mode", "start"},
            kTwoPages,
            "page 1, paragraph 1: \"\" [here] \"Alpha one \u00B6Beta two\u00B6Gamma two\u00B6\"",
            0},
        DryRunCase{
            "end",
            {"--mode", "end"},
            kTwoPages,
            "page 2, paragraph 3: \"Alpha one \u00B6Beta two\u00B6Gamma two\" [here] \"\u00B6\"",
            0},
        DryRunCase{
            "page",
            {"--mode", "page", "--page", "2"},
            kTwoPages,
            "page 2, paragraph 2: \"Alpha one \u00B6\" [here] \"Beta two\u00B6Gamma two\u00B6\"",
            0},
        DryRunCase{
            "before",
            {"--mode", "before", "--text", "TWO"},
            kTwoPages,
            "page 2, paragraph 2: \"Alpha one \u00B6Beta \" [here] \"two\u00B6Gamma two\u00B6\"",
            0},
        DryRunCase{"replace",
                   {"--mode", "replace", "--text", "TWO"},
                   kTwoPages,
                   "page 2, paragraph 2: \"Alpha one \u00B6Beta \" [two] \"\u00B6Gamma two\u00B6\"",
                   0},
        DryRunCase{
            "all",
            {"--mode", "replace", "--all", "--text", "two"},
            kTwoPages,
            "page 2, paragraph 2: \"Alpha one \u00B6Beta \" [two] \"\u00B6Gamma two\u00B6\"\n"
            "in/a.docx: page 2, paragraph 3: \"Alpha one \u00B6Beta two\u00B6Gamma \" [two] "
            "\"\u00B6\"",
            0},
        // About 40 characters each side, however long the paragraph.
        DryRunCase{"context",
                   {"--mode", "after", "--text", "Y"},
                   ParagraphsXml({kLong + "Y" + kLong}),
                   "page 1, paragraph 1: \"" + kLong.substr(0, 39) + "Y\" [here] \"" +
                       kLong.substr(0, 40) + "\"",
                   0},
        DryRunCase{"notFound",
                   {"--mode", "after", "--text", "needle"},
                   kTwoPages,
                   "not placed: the text \"needle\" was not found",
                   1},
        DryRunCase{"pastTheEnd",
                   {"--mode", "page", "--page", "5"},
                   kTwoPages,
                   "not placed: page 5 is past the end: the document has 2 pages",
                   1}),
    [](const auto& info) { return info.param.name; });

// A target with a bookmark around "old", an empty one after "Dear " and a control within a
// paragraph showing its placeholder.
const std::string kNamedPlaces =
    "<w:p><w:r><w:t xml:space=\"preserve\">Dear </w:t></w:r>"
    "<w:bookmarkStart w:id=\"1\" w:name=\"Point\"/><w:bookmarkEnd w:id=\"1\"/>"
    "<w:r><w:t>friend</w:t></w:r></w:p>"
    "<w:p><w:r><w:t xml:space=\"preserve\">Keep </w:t></w:r>"
    "<w:bookmarkStart w:id=\"2\" w:name=\"Old\"/><w:r><w:t>old</w:t></w:r>"
    "<w:bookmarkEnd w:id=\"2\"/></w:p>"
    "<w:p><w:r><w:t xml:space=\"preserve\">Name: </w:t></w:r><w:sdt><w:sdtPr>"
    "<w:alias w:val=\"Full name\"/><w:showingPlcHdr/></w:sdtPr><w:sdtContent><w:r>"
    "<w:t>Click here</w:t></w:r></w:sdtContent></w:sdt></w:p>";

// "point" finds the bookmark Point, so names match whatever their case. An empty bookmark gives an
// insertion point, and a bookmark around text gives that text. A control is found by its alias and
// shows its placeholder text. A missing name exits with 1.
INSTANTIATE_TEST_SUITE_P(
    EachNamedPlace, DryRun,
    ::testing::Values(
        DryRunCase{"emptyBookmark",
                   {"--mode", "bookmark", "--bookmark", "point"},
                   kNamedPlaces,
                   "page 1, paragraph 1: \"Dear \" [here] \"friend\u00B6Keep old\u00B6Name: "
                   "Click here\u00B6\"",
                   0},
        DryRunCase{"bookmark",
                   {"--mode", "bookmark", "--bookmark", "Old"},
                   kNamedPlaces,
                   "page 1, paragraph 2: \"Dear friend\u00B6Keep \" [old] \"\u00B6Name: "
                   "Click here\u00B6\"",
                   0},
        DryRunCase{"control",
                   {"--mode", "control", "--tag", "Full name"},
                   kNamedPlaces,
                   "page 1, paragraph 3: \"Dear friend\u00B6Keep old\u00B6Name: \" [Click "
                   "here] \"\u00B6\"",
                   0},
        DryRunCase{"missingBookmark",
                   {"--mode", "bookmark", "--bookmark", "Intro"},
                   kNamedPlaces,
                   "not placed: bookmark Intro not found",
                   1},
        DryRunCase{"missingControl",
                   {"--mode", "control", "--tag", "Body"},
                   kNamedPlaces,
                   "not placed: content control Body not found",
                   1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessary::test
