// Each of the five placements end to end through the automation interface, the result read
// back by an independent reader (python-docx) and checked by the OOXML validator; and the
// ranges that start where the master goes.

#include <gtest/gtest.h>
#include <memory>

#include "docx/DocxBuilder.h"
#include "docx/ReadBack.h"
#include "engine/Placement.h"
#include "engine/docx/DocxEngine.h"
#include "engine/docx/package/Package.h"
#include "support/PlacementCases.h"
#include "support/TestSupport.h"

namespace tessary::docx {
namespace {

namespace fs = std::filesystem;
using test::DocxBuilder;
using test::TempDir;
using test::TextParagraph;

// The paragraphs' texts as python-docx reads them, one a line.
std::string ParagraphsOf(const fs::path& path) {
    // python-docx may turn a break inside a paragraph into a newline in its text; removing those
    // keeps exactly one output line per paragraph, so a paragraph ending in a page break compares
    // by its words alone.
    return test::RunPythonOn(
        "import docx,sys\nfor p in docx.Document(sys.argv[1]).paragraphs: "
        "print(p.text.replace(\"\\n\", \"\"))",
        path);
}

using test::PlacementCase;

// Each PlacementCase supplies the mode, the answer handed to PlaceAndInsert, the expected
// paragraph lines and the name the test instance is given.
class PlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, InsertsTheMasterWhereTheModeSays) {
    // Three paragraphs separated by two page breaks give the target three pages, and the master's
    // two paragraphs are told apart from them by their text, so the expected paragraph order shows
    // where the master landed.
    TempDir dir;
    const fs::path target = dir.path() / "target.docx";
    const fs::path master = dir.path() / "master.docx";
    const fs::path out = dir.path() / "out" / "target.docx";
    // The result keeps the target's file name but sits in its own folder, which has to exist
    // before SaveAs writes into it.
    fs::create_directory(out.parent_path());
    DocxBuilder(TextParagraph("Page one", true) + TextParagraph("Page two with Anchor", true) +
                TextParagraph("Page three"))
        .Write(target);
    DocxBuilder(TextParagraph("Master one") + TextParagraph("Master two")).Write(master);

    auto app = CreateDocxApplication();
    // A nullopt answer means the engine found no reason the master cannot be inserted; asserting
    // here stops the case before any placement runs on an unreadable master.
    ASSERT_EQ(app->CheckInsertable(master.string()), std::nullopt);
    std::string path = target.string();
    auto document = app->GetDocuments()->Open(path);
    // The case's answer is copied into a local string, and that local is what PlaceAndInsert
    // receives.
    std::string answer = GetParam().answer;
    EXPECT_TRUE(
        PlaceAndInsert(*document, GetParam().mode, answer, master.string(), RunStepDirectly));
    std::string outPath = out.string();
    // The result is saved before Quit ends the application, so the later checks read a finished
    // file.
    document->SaveAs(outPath);
    app->Quit();

    // The expected paragraphs must match python-docx's reading line for line, in order, covering
    // target and master text together.
    EXPECT_EQ(ParagraphsOf(out), GetParam().paragraphs);
    test::ExpectValidResult(master, target, out);
}

// Each instance is named after its case, so a failure report names the placement mode directly.
INSTANTIATE_TEST_SUITE_P(DocxEngine, PlacementTest, testing::ValuesIn(test::kFivePlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// A range mark at the target's first position, inside its first paragraph or just before it.
struct RangeAtStart {
    // Case name, used both for the instance name and by PrintTo.
    const char* name;
    const char* start;  // the mark, where it stands
    // True puts the mark in the body ahead of the paragraph (or table) instead of inside the
    // paragraph before its run.
    bool beforeParagraph;
    // Wraps the paragraph in a one-cell table, so a mark placed before it stands ahead of w:tbl.
    bool inTable;
    // Closes the range inside the paragraph after the Target run; for comments it also holds the
    // reference run.
    const char* end;
    // Comment cases need a comments part holding a comment with the same id 0.
    bool comment;
};

// Bookmarks, comment ranges and permission ranges, each both inside the first paragraph and before
// it; only the bookmark also has a case before a table.
const RangeAtStart kRangesAtStart[] = {
    {"Bookmark", R"(<w:bookmarkStart w:id="0" w:name="Mark"/>)", false, false,
     R"(<w:bookmarkEnd w:id="0"/>)", false},
    {"BookmarkBeforeParagraph", R"(<w:bookmarkStart w:id="0" w:name="Mark"/>)", true, false,
     R"(<w:bookmarkEnd w:id="0"/>)", false},
    {"BookmarkBeforeTable", R"(<w:bookmarkStart w:id="0" w:name="Mark"/>)", true, true,
     R"(<w:bookmarkEnd w:id="0"/>)", false},
    {"Comment", R"(<w:commentRangeStart w:id="0"/>)", false, false,
     R"(<w:commentRangeEnd w:id="0"/><w:r><w:commentReference w:id="0"/></w:r>)", true},
    {"CommentBeforeParagraph", R"(<w:commentRangeStart w:id="0"/>)", true, false,
     R"(<w:commentRangeEnd w:id="0"/><w:r><w:commentReference w:id="0"/></w:r>)", true},
    {"Permission", R"(<w:permStart w:id="1" w:edGrp="everyone"/>)", false, false,
     R"(<w:permEnd w:id="1"/>)", false},
    {"PermissionBeforeParagraph", R"(<w:permStart w:id="1" w:edGrp="everyone"/>)", true, false,
     R"(<w:permEnd w:id="1"/>)", false},
};

// Lets googletest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const RangeAtStart& range, std::ostream* out) { *out << range.name; }

class RangeAtStartTest : public testing::TestWithParam<RangeAtStart> {};

TEST_P(RangeAtStartTest, StaysWithTheTargetWhenTheMasterGoesFirst) {
    const RangeAtStart& range = GetParam();
    TempDir dir;
    const fs::path target = dir.path() / "target.docx";
    const fs::path master = dir.path() / "master.docx";
    const fs::path out = dir.path() / "out.docx";
    // For the Bookmark case this gives <w:p><w:bookmarkStart
    // .../><w:r><w:t>Target</w:t></w:r><w:bookmarkEnd w:id="0"/></w:p>; the before-paragraph cases
    // leave the start out here and add it at body level below.
    std::string paragraph = std::string("<w:p>") + (range.beforeParagraph ? "" : range.start) +
                            R"(<w:r><w:t>Target</w:t></w:r>)" + range.end + "</w:p>";
    if (range.inTable)
        paragraph = "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol/></w:tblGrid><w:tr><w:tc>" + paragraph +
                    "</w:tc></w:tr></w:tbl>";
    // The Next paragraph keeps the marked paragraph or table from being the body's last element.
    DocxBuilder document((range.beforeParagraph ? range.start : "") + paragraph +
                         TextParagraph("Next"));
    if (range.comment)
        document.Comments(
            R"(<w:comment w:id="0" w:author="A" w:initials="A"><w:p><w:r><w:t>Note</w:t></w:r></w:p></w:comment>)");
    document.Write(target);
    DocxBuilder(TextParagraph("Master one") + TextParagraph("Master two")).Write(master);

    auto app = CreateDocxApplication();
    std::string path = target.string();
    auto opened = app->GetDocuments()->Open(path);
    // StartOfFirstPage is given an empty answer.
    std::string answer;
    ASSERT_TRUE(PlaceAndInsert(*opened, InsertionMode::StartOfFirstPage, answer, master.string(),
                               RunStepDirectly));
    std::string outPath = out.string();
    opened->SaveAs(outPath);
    app->Quit();

    // The saved package is read with the engine's own Package class so the main part can be
    // queried by XPath.
    auto result = Package::Open(out.string());
    const pugi::xml_document& main = result->Xml(result->MainPartName());
    // Picks the first range start of any of the three kinds in document order; the master's plain
    // paragraphs carry none, so this is the target's mark.
    const char* mark = "(//w:bookmarkStart|//w:commentRangeStart|//w:permStart)[1]";
    auto text = [&](const std::string& xpath) {
        return pugi::xpath_query(("string(" + xpath + ")").c_str()).evaluate_string(main);
    };
    // The master's last text directly before the mark and Target directly after it show the whole
    // master went ahead of the range, not inside it.
    EXPECT_EQ(text(std::string(mark) + "/preceding::w:t[1]"), "Master two");
    EXPECT_EQ(text(std::string(mark) + "/following::w:t[1]"), "Target");
    // The master's paragraphs carry no break of their own, so the nearest break before the mark
    // must be a page break that separates the master from the target's content.
    EXPECT_EQ(text(std::string(mark) + "/preceding::w:br[1]/@w:type"), "page");
    test::ExpectValidResult(master, target, out);
}

INSTANTIATE_TEST_SUITE_P(DocxEngine, RangeAtStartTest, testing::ValuesIn(kRangesAtStart),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessary::docx
