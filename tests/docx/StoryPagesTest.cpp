// Pages from what the document says (Go To page, page count) and lines (MoveUp).

#include <gtest/gtest.h>

#include "docx/StoryTestSupport.h"
#include "shell/Failure.h"

namespace tessary::docx::test {
namespace {

// The break is the paragraph's last character, so the next page starts with the following
// paragraph.
const std::string kBreakEndingParagraph =
    RawP("<w:r><w:t>a</w:t></w:r><w:r><w:br w:type=\"page\"/></w:r>");
const std::string kBreakInsideParagraph =
    RawP("<w:r><w:t>b</w:t><w:br w:type=\"page\"/><w:t>c</w:t></w:r>");
const std::string kRenderedMark = RawP("<w:r><w:lastRenderedPageBreak/><w:t>d</w:t></w:r>");

// "a<PB>¶" "b<PB>c¶" "d¶" "e¶": pages start at 0, 3 (next paragraph after a break that ends
// its paragraph), 5 (after an inner break), 7 (a rendered mark) when marks count.
const std::string kBreaks = kBreakEndingParagraph + kBreakInsideParagraph + kRenderedMark + P("e");
// The same breaks with a plain "d", so only three pages start, at 0, 3 and 5.
const std::string kWithoutMarks = kBreakEndingParagraph + kBreakInsideParagraph + P("d") + P("e");

// A cell whose text runs on across page breaks: "x<mark>y" per break.
std::string BrokenCell(int breaks) {
    std::string runs = "<w:r><w:t>x</w:t></w:r>";
    // BrokenCell(2) gives "xyy" with two marks, a cell running over two page ends.
    for (int i = 0; i < breaks; ++i) runs += "<w:r><w:lastRenderedPageBreak/><w:t>y</w:t></w:r>";
    return "<w:tc>" + RawP(runs) + "</w:tc>";
}

std::string Row(const std::string& cells) { return "<w:tr>" + cells + "</w:tr>"; }

std::string TableOf(const std::string& rows) { return "<w:tbl>" + rows + "</w:tbl>" + P("z"); }

struct GoToCase {
    const char* name;
    std::string body;
    long from;
    std::string page;
    // Expected collapsed IP: the first position of the page reached.
    long expected;
};

class StoryGoTo : public ::testing::TestWithParam<GoToCase> {};

TEST_P(StoryGoTo, LandsOnThePageStart) {
    const GoToCase& c = GetParam();
    StoryDoc doc(c.body);
    doc.MoveTo(c.from);
    doc.story().GoToPage(c.page);
    EXPECT_EQ(doc.story().SelectionStart(), c.expected);
    EXPECT_EQ(doc.story().SelectionEnd(), c.expected);
}

// Positions of kBreaks are a0 PB1 ¶2 b3 PB4 c5 ¶6 d7 ¶8 e9 ¶10. Page names are trimmed. A number
// past the last page gives the last page, and an absolute 0 or a relative move below page 1 gives
// page 1. A signed number moves from the page holding the IP, so +1 from 4, the inner break,
// reaches page 3 at 5, and +1 from the last page of kWithoutMarks stays at 5.
INSTANTIATE_TEST_SUITE_P(Names, StoryGoTo,
                         ::testing::Values(GoToCase{"First", kBreaks, 5, "1", 0},
                                           GoToCase{"BreakEndingItsParagraph", kBreaks, 0, "2", 3},
                                           GoToCase{"BreakInsideParagraph", kBreaks, 0, "3", 5},
                                           GoToCase{"RenderedMark", kBreaks, 0, "4", 7},
                                           GoToCase{"BlanksAround", kBreaks, 0, " 3 ", 5},
                                           GoToCase{"PastLastIsLast", kBreaks, 0, "99", 7},
                                           GoToCase{"ZeroIsFirst", kBreaks, 4, "0", 0},
                                           GoToCase{"NextFromPageTwo", kBreaks, 4, "+1", 5},
                                           GoToCase{"PreviousFromPageThree", kBreaks, 6, "-1", 3},
                                           GoToCase{"PreviousBelowFirst", kBreaks, 1, "-5", 0},
                                           GoToCase{"WithoutMarksPastLast", kWithoutMarks, 0, "4",
                                                    5},
                                           GoToCase{"WithoutMarksNext", kWithoutMarks, 6, "+1", 5}),
                         [](const auto& info) { return info.param.name; });

TEST(StoryGoTo, PageOfABrokenRowStartsAtItsFirstMarkedCell) {
    // "a¶" then a row of cells "x" | "x<mark>y" | "x<mark>y": page 2 starts at the second
    // cell's "y" (position 5), not at the third's.
    StoryDoc doc(P("a") + TableOf(Row(BrokenCell(0) + BrokenCell(1) + BrokenCell(1))));
    // Positions run a0 ¶1, then x2 ¶3, x4 y5 ¶6, x7 y8 ¶9. The marks of one row make a single page
    // start, at its first marked cell.
    doc.story().GoToPage("2");
    EXPECT_EQ(doc.story().SelectionStart(), 5);
    EXPECT_EQ(doc.story().CountPages().pages, 2);
}

TEST(StoryGoTo, RefusesWhatIsNotAPageNumber) {
    StoryDoc doc(kBreaks);
    // A sign without digits, an empty name, a fraction and trailing letters are all refused with
    // Failure.
    for (const char* name : {"x", "1.5", "", "3a", "+"}) {
        EXPECT_THROW(doc.story().GoToPage(name), Failure) << name;
    }
}

struct CountCase {
    const char* name;
    std::string body;
    std::string styles;
    int pages;
    // Every case with rendered-page marks expects Rendered, and every case without them expects
    // Breaks.
    PageSource source;
};

class StoryPageCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(StoryPageCount, CountsThePageStarts) {
    StoryDoc doc(GetParam().body, GetParam().styles);
    const PageCount count = doc.story().CountPages();
    EXPECT_EQ(count.pages, GetParam().pages);
    EXPECT_EQ(count.source, GetParam().source);
}

// SubChapter inherits the page break before from Chapter through w:basedOn; Inline inherits it too
// but switches it off with w:val="0".
const std::string kHeadingStyles =
    "<w:style w:type=\"paragraph\" w:styleId=\"Chapter\"><w:pPr><w:pageBreakBefore/></w:pPr>"
    "</w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"SubChapter\"><w:basedOn w:val=\"Chapter\"/>"
    "</w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Inline\"><w:basedOn w:val=\"Chapter\"/>"
    "<w:pPr><w:pageBreakBefore w:val=\"0\"/></w:pPr></w:style>";

std::string Styled(const std::string& style, const std::string& text) {
    return RawP("<w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr><w:r><w:t>" + text +
                "</w:t></w:r>");
}

// An empty type writes no w:type element, leaving the section's default kind.
std::string SectionEnd(const std::string& type) {
    const std::string typeXml = type.empty() ? "" : "<w:type w:val=\"" + type + "\"/>";
    return RawP("<w:pPr><w:sectPr>" + typeXml + "</w:sectPr></w:pPr><w:r><w:t>s</w:t></w:r>");
}

// StyleChainAndSwitchOff counts 2: the Chapter paragraph already starts the first page, SubChapter
// adds one, and Inline and the direct w:val="false" add none. In the table cases each row adds the
// largest number of marks among its cells, so cells with 2, 0, 1 and 2 marks give 3 pages, and a
// nested table's marks coincide with its outer row's. A deleted break and a break closing the last
// paragraph add no page, and a continuous section starts none.
INSTANTIATE_TEST_SUITE_P(
    Sources, StoryPageCount,
    ::testing::Values(
        CountCase{"NoBreaks", P("a") + P("b"), "", 1, PageSource::Breaks},
        CountCase{"RenderedMarksCoincideWithBreaks",
                  kBreakEndingParagraph + RawP("<w:r><w:lastRenderedPageBreak/><w:t>x</w:t></w:r>"),
                  "", 2, PageSource::Rendered},
        CountCase{"BreakClosingTheLastParagraph", P("a") + kBreakEndingParagraph, "", 1,
                  PageSource::Breaks},
        CountCase{"StyleChainAndSwitchOff",
                  Styled("Chapter", "a") + Styled("SubChapter", "b") + Styled("Inline", "c") +
                      RawP("<w:pPr><w:pStyle w:val=\"Chapter\"/><w:pageBreakBefore "
                           "w:val=\"false\"/></w:pPr><w:r><w:t>d</w:t></w:r>"),
                  kHeadingStyles, 2, PageSource::Breaks},
        CountCase{"SectionTypes",
                  SectionEnd("") + SectionEnd("continuous") + SectionEnd("oddPage") + P("z"), "", 3,
                  PageSource::Breaks},
        CountCase{"MarksInTheCellsOfARowAreOneBreak",
                  TableOf(Row(BrokenCell(1) + BrokenCell(1) + BrokenCell(1))), "", 2,
                  PageSource::Rendered},
        CountCase{"RowOverThreePagesWithAShortCell",
                  TableOf(Row(BrokenCell(2) + BrokenCell(0) + BrokenCell(1) + BrokenCell(2))), "",
                  3, PageSource::Rendered},
        CountCase{"EachBrokenRowCounts",
                  TableOf(Row(BrokenCell(1) + BrokenCell(1)) + Row(BrokenCell(0)) +
                          Row(BrokenCell(1) + BrokenCell(1))),
                  "", 3, PageSource::Rendered},
        CountCase{"NestedTableBreaksWithItsRow",
                  TableOf(Row("<w:tc><w:tbl>" + Row(BrokenCell(1) + BrokenCell(1)) + "</w:tbl>" +
                              P("n") + "</w:tc>" + BrokenCell(1))),
                  "", 2, PageSource::Rendered},
        CountCase{"DeletedBreakDoesNotCount",
                  RawP("<w:del><w:r><w:br w:type=\"page\"/></w:r></w:del><w:r><w:t>a</w:t></w:r>"),
                  "", 1, PageSource::Breaks}),
    [](const auto& info) { return info.param.name; });

struct LineCase {
    const char* name;
    std::string body;
    long from;
    long expected;
};

class StoryMoveUp : public ::testing::TestWithParam<LineCase> {};

TEST_P(StoryMoveUp, GoesToTheStartOfTheLineAbove) {
    StoryDoc doc(GetParam().body);
    doc.MoveTo(GetParam().from);
    doc.story().MoveUpLine();
    EXPECT_EQ(doc.story().SelectionStart(), GetParam().expected);
}

// The manual line break <LB> splits the first paragraph into two lines. The page break in "a<PB>¶"
// stays on the line of "a" with its paragraph mark, so MoveUp from 12 lands at 9. On the first
// line the IP does not move, and from 6 it reaches 3, the start of the previous paragraph's last
// line.
const std::string kLines =
    RawP("<w:r><w:t>ab</w:t><w:br/><w:t>cd</w:t></w:r>") + P("ef") + kBreakEndingParagraph + P("g");

// "ab<LB>cd¶" (0..5) "ef¶" (6..8) "a<PB>¶" (9..11) "g¶" (12..13).
INSTANTIATE_TEST_SUITE_P(Lines, StoryMoveUp,
                         ::testing::Values(LineCase{"FirstLineStays", kLines, 1, 1},
                                           LineCase{"FirstLineStartStays", kLines, 0, 0},
                                           LineCase{"AfterManualLineBreak", kLines, 3, 0},
                                           LineCase{"InsideSecondLine", kLines, 4, 0},
                                           LineCase{"ParagraphStart", kLines, 6, 3},
                                           LineCase{"BreakSharesLineWithMark", kLines, 12, 9}),
                         [](const auto& info) { return info.param.name; });

// Going to page 2 puts the IP at 3 ("b"), and the inserted break leaves it at 5. MoveUp then
// returns to 3, the start of the line that now holds the new break.
TEST(StoryMoveUp, PageXSequenceLandsOnTheBreakLine) {
    StoryDoc doc(kWithoutMarks);
    doc.story().GoToPage("2");
    doc.story().InsertPageBreak();
    doc.story().MoveUpLine();
    EXPECT_EQ(doc.story().SelectionStart(), 3);
    EXPECT_EQ(doc.Render(), "a<PB>¶<PB>¶b<PB>c¶d¶e¶");
}

}  // namespace
}  // namespace tessary::docx::test
