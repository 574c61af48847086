// The master at a bookmark and into a content control through the automation interface: the
// hard shapes of each, every result read back with the named place marked in its text and
// checked by the OOXML validator.

#include <gtest/gtest.h>
#include <memory>

#include "docx/DocxBuilder.h"
#include "docx/ReadBack.h"
#include "engine/Placement.h"
#include "engine/docx/DocxEngine.h"
#include "shell/Failure.h"
#include "support/TestSupport.h"

namespace tessary::docx {
namespace {

namespace fs = std::filesystem;
using test::DocxBuilder;
using test::TempDir;

std::string Run(const std::string& text) {
    return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

std::string Para(const std::string& content) { return "<w:p>" + content + "</w:p>"; }

std::string Cell(const std::string& content) {
    return "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol/></w:tblGrid><w:tr><w:tc>" + content +
           "</w:tc></w:tr></w:tbl>";
}

std::string Start(const std::string& name = "Place", int id = 0) {
    return "<w:bookmarkStart w:id=\"" + std::to_string(id) + "\" w:name=\"" + name + "\"/>";
}

std::string End(int id = 0) { return "<w:bookmarkEnd w:id=\"" + std::to_string(id) + "\"/>"; }

// A content control with its properties (children of w:sdtPr) and content.
std::string Control(const std::string& properties, const std::string& content) {
    return "<w:sdt><w:sdtPr>" + properties + "</w:sdtPr><w:sdtContent>" + content +
           "</w:sdtContent></w:sdt>";
}

std::string Tag(const std::string& tag) { return "<w:tag w:val=\"" + tag + "\"/>"; }
std::string Title(const std::string& title) { return "<w:alias w:val=\"" + title + "\"/>"; }
const std::string kPlaceholder = "<w:showingPlcHdr/>";

const std::string kTwoParagraphs = Para(Run("Master one")) + Para(Run("Master two"));
const std::string kOneParagraph = Para(Run("Master one"));

// The body's text, one paragraph a line (text boxes left out): "[" and "]" where the
// bookmark named Place starts and ends, "{" and "}" around each control's content. Then a
// line for each control: its tag or title, and "placeholder" while it shows one; and a
// line when two bookmarks share an id.
std::string MarkedText(const fs::path& path) {
    return test::RunPythonOn(
        "import docx,sys\n"
        "W=\"{http://schemas.openxmlformats.org/wordprocessingml/2006/main}\"\n"
        "body=docx.Document(sys.argv[1]).element.body\n"
        "ids={b.get(W+\"id\") for b in body.iter(W+\"bookmarkStart\") if "
        "b.get(W+\"name\")==\"Place\"}\n"
        "out=[]\n"
        "def walk(e):\n"
        " for c in e:\n"
        "  if c.tag==W+\"txbxContent\": continue\n"
        "  if c.tag==W+\"t\": out.append(c.text or \"\")\n"
        "  elif c.tag==W+\"bookmarkStart\" and c.get(W+\"id\") in ids: out.append(\"[\")\n"
        "  elif c.tag==W+\"bookmarkEnd\" and c.get(W+\"id\") in ids: out.append(\"]\")\n"
        "  elif c.tag==W+\"sdtContent\": out.append(\"{\"); walk(c); out.append(\"}\")\n"
        "  else: walk(c)\n"
        "  if c.tag==W+\"p\": out.append(\"\\n\")\n"
        "walk(body)\n"
        "for p in body.iter(W+\"sdtPr\"):\n"
        " name=[x.get(W+\"val\") for x in p if x.tag in (W+\"tag\",W+\"alias\")]\n"
        " out.append(\"control \"+\",\".join(name)+(\" placeholder\" if "
        "p.find(W+\"showingPlcHdr\") is not None else \"\")+\"\\n\")\n"
        "starts=[b.get(W+\"id\") for b in body.iter(W+\"bookmarkStart\")]\n"
        "if len(set(starts))!=len(starts): out.append(\"shared bookmark ids\\n\")\n"
        "print(\"\".join(out),end=\"\")",
        path);
}

struct PlaceCase {
    const char* name;
    InsertionMode mode;
    std::string answer;
    std::string target;  // the body
    std::string master;  // the master's body
    std::string text;    // MarkedText of the result
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

// What the placement answered (true when placed) and, when placed, the result's path.
struct Outcome {
    bool placed = false;
    std::string failure;
};

Outcome PlaceInto(const PlaceCase& c, const fs::path& dir) {
    DocxBuilder(c.target).Write(dir / "target.docx");
    DocxBuilder(c.master).Write(dir / "master.docx");
    auto app = CreateDocxApplication();
    std::string path = (dir / "target.docx").string();
    auto document = app->GetDocuments()->Open(path);
    std::string answer = c.answer;
    Outcome outcome;
    try {
        outcome.placed = PlaceAndInsert(*document, c.mode, answer, (dir / "master.docx").string(),
                                        RunStepDirectly);
        std::string out = (dir / "out.docx").string();
        if (outcome.placed) document->SaveAs(out);
    } catch (const Failure& failure) {
        outcome.failure = failure.description();
    }
    app->Quit();
    return outcome;
}

const std::string kInCell = Cell(Para(Run("Cell ") + Start() + Run("old") + End()));

const PlaceCase kCases[] = {
    // An empty bookmark is a point: the paragraph splits there as "after" splits it.
    {"EmptyBookmarkMidParagraph", InsertionMode::AtBookmark, "Place",
     Para(Run("Dear ") + Start() + End() + Run("friend")), kTwoParagraphs,
     "Dear [Master one\nMaster two]friend\n"},
    {"BookmarkAroundText", InsertionMode::AtBookmark, "PLACE",
     Para(Run("Dear ") + Start() + Run("NAME") + End() + Run(", hello")), kOneParagraph,
     "Dear [Master one], hello\n"},
    {"BookmarkSpanningParagraphs", InsertionMode::AtBookmark, "Place",
     Para(Run("Keep ") + Start() + Run("old one")) + Para(Run("old two") + End() + Run(" keep")),
     kTwoParagraphs, "Keep [Master one\nMaster two] keep\n"},
    // Whole paragraphs, marks and all: the next paragraph stays a paragraph of its own.
    {"BookmarkAroundWholeParagraphs", InsertionMode::AtBookmark, "Place",
     Start() + Para(Run("old one")) + Para(Run("old two")) + End() + Para(Run("After")),
     kTwoParagraphs, "[Master one\nMaster two]\nAfter\n"},
    {"BookmarkInTableCell", InsertionMode::AtBookmark, "Place", kInCell + Para(Run("After")),
     kTwoParagraphs, "Cell [Master one\nMaster two]\nAfter\n"},
    {"BookmarkAroundTable", InsertionMode::AtBookmark, "Place",
     Para(Run("Before")) + Start() + Cell(Para(Run("old"))) + End() + Para(Run("After")),
     kTwoParagraphs, "Before\n[Master one\nMaster two]\nAfter\n"},
    // Another bookmark begins inside and ends outside: its end stays, its start moves to
    // where the replaced text was.
    {"OverlappingBookmark", InsertionMode::AtBookmark, "Place",
     Para(Run("Dear ") + Start() + Start("Other", 1) + Run("NAME") + End() + Run(" rest") + End(1)),
     kOneParagraph, "Dear [Master one] rest\n"},
    // The master's own bookmark of that name and id is renamed and renumbered.
    {"MasterWithTheSameBookmark", InsertionMode::AtBookmark, "Place",
     Para(Run("Dear ") + Start() + Run("NAME") + End()), Para(Start() + Run("Master one") + End()),
     "Dear [Master one]\n"},
    {"BlockControl", InsertionMode::IntoContentControl, "Body",
     Para(Run("Before")) + Control(Tag("Body") + kPlaceholder, Para(Run("Click here"))) +
         Para(Run("After")),
     kTwoParagraphs, "Before\n{Master one\nMaster two\n}After\ncontrol Body\n"},
    {"BlockControlInTableCell", InsertionMode::IntoContentControl, "Body",
     Cell(Control(Tag("Body"), Para(Run("old")))) + Para(Run("After")), kTwoParagraphs,
     "{Master one\nMaster two\n}After\ncontrol Body\n"},
    {"InlineControlOneParagraph", InsertionMode::IntoContentControl, "Name",
     Para(Run("Name: ") + Control(Tag("Name") + kPlaceholder, Run("Click")) + Run(".")),
     kOneParagraph, "Name: {Master one}.\ncontrol Name\n"},
    // A bookmark that starts in the replaced content and ends after the control keeps its
    // start, now before the master.
    {"BookmarkStartingInControl", InsertionMode::IntoContentControl, "Name",
     Para(Run("Name: ") + Control(Tag("Name"), Start() + Run("Click")) + Run(" rest") + End()),
     kOneParagraph, "Name: {[Master one} rest]\ncontrol Name\n"},
    // The tag first: a control titled T comes after one tagged T.
    {"TagBeforeTitle", InsertionMode::IntoContentControl, "Body",
     Control(Title("Body"), Para(Run("titled"))) + Control(Tag("Body"), Para(Run("tagged"))),
     kOneParagraph, "{titled\n}{Master one\n}control Body\ncontrol Body\n"},
    {"TitleWhenNoTag", InsertionMode::IntoContentControl, "Body",
     Control(Title("Body"), Para(Run("titled"))), kOneParagraph, "{Master one\n}control Body\n"},
    // Nested controls of one tag: the outermost, first in document order, takes the master.
    {"NestedControlsOfOneTag", InsertionMode::IntoContentControl, "Body",
     Control(Tag("Body"), Control(Tag("Body"), Para(Run("inner")))), kOneParagraph,
     "{Master one\n}control Body\n"},
    {"InnerControl", InsertionMode::IntoContentControl, "Inner",
     Control(Tag("Outer"), Para(Run("keep")) + Control(Tag("Inner"), Para(Run("inner")))),
     kOneParagraph, "{keep\n{Master one\n}}control Outer\ncontrol Inner\n"},
};

class NamedPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(NamedPlaceTest, PutsTheMasterInPlaceOfWhatItHolds) {
    TempDir dir;
    const Outcome outcome = PlaceInto(GetParam(), dir.path());
    ASSERT_TRUE(outcome.placed) << outcome.failure;
    EXPECT_EQ(MarkedText(dir.path() / "out.docx"), GetParam().text);
    test::ExpectValidResult(dir.path() / "master.docx", dir.path() / "target.docx",
                            dir.path() / "out.docx");
}

INSTANTIATE_TEST_SUITE_P(DocxEngine, NamedPlaceTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    PlaceCase place;
    std::string failure;  // empty: not found, nothing placed and no failure
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

const std::string kInlineControl = Para(Run("Name: ") + Control(Tag("Name"), Run("Click")));

const RefusalCase kRefusals[] = {
    {"MissingBookmark",
     {"", InsertionMode::AtBookmark, "Elsewhere", kInCell, kOneParagraph, ""},
     ""},
    {"MissingTag",
     {"", InsertionMode::IntoContentControl, "Elsewhere", kInlineControl, kOneParagraph, ""},
     ""},
    {"InlineControlMultiParagraphMaster",
     {"", InsertionMode::IntoContentControl, "Name", kInlineControl, kTwoParagraphs, ""},
     "content control Name lies within a paragraph and takes a master of one paragraph only; "
     "this master has 2 paragraphs and tables"},
    // From the second cell to after the row: not the whole table.
    {"BookmarkLeavingItsCell",
     {"", InsertionMode::AtBookmark, "Place",
      "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid><w:tr><w:tc>" +
          Para(Run("Task")) + "</w:tc><w:tc>" + Para(Start() + Run("20")) + "</w:tc></w:tr>" +
          End() + "</w:tbl>" + Para(Run("After")),
      kOneParagraph, ""},
     "bookmark Place begins in one table cell and ends outside it, which the built-in engine "
     "cannot replace"},
    {"DateControl",
     {"", InsertionMode::IntoContentControl, "When",
      Control(Tag("When") + "<w:date/>", Para(Run("1 May"))), kOneParagraph, ""},
     "content control When holds a date, not text that a document could take the place of"},
};

class NamedPlaceRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(NamedPlaceRefusal, PlacesNothing) {
    TempDir dir;
    const Outcome outcome = PlaceInto(GetParam().place, dir.path());
    EXPECT_FALSE(outcome.placed);
    EXPECT_EQ(outcome.failure, GetParam().failure);
    EXPECT_FALSE(fs::exists(dir.path() / "out.docx"));
}

INSTANTIATE_TEST_SUITE_P(DocxEngine, NamedPlaceRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessary::docx
