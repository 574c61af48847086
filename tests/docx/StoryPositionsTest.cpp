// Word's character positions over the story's markup, and the one-step moves.

#include <gtest/gtest.h>

#include "docx/StoryTestSupport.h"

namespace tessary::docx::test {
namespace {

struct LengthCase {
    const char* name;
    std::string body;
    long endKey;  // position of the final paragraph mark
};

class StoryLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(StoryLength, EndKeyStandsBeforeTheFinalMark) {
    StoryDoc doc(GetParam().body);
    doc.story().EndKey();
    EXPECT_EQ(doc.story().SelectionStart(), GetParam().endKey);
    EXPECT_EQ(doc.story().SelectionEnd(), GetParam().endKey);
}

// The text box inside the drawing is a story of its own, so its paragraph adds nothing to this
// story's positions, and the drawing run counts once.
const std::string kDrawingRun = "<w:r><w:drawing><wp:inline><w:txbxContent>" + P("inside box") +
                                "</w:txbxContent></wp:inline></w:drawing></w:r>";

// Positions count code points, so "ä€😀" is 3 whatever its byte length. Tab, break and symbol are
// one each, while bookmarks, proofing marks, an empty run and the rendered-page mark take none.
// Hyperlink, content control, smart tag and insertion wrappers add nothing beyond their text, and
// only mc:Choice content counts. In the table, a0 b1 ¶2 c3 ¶4 leaves the final mark at 5.
INSTANTIATE_TEST_SUITE_P(
    Markup, StoryLength,
    ::testing::Values(
        LengthCase{"OneParagraph", P("abc"), 3}, LengthCase{"TwoParagraphs", P("ab") + P("cd"), 5},
        LengthCase{"EmptyParagraph", RawP(""), 0}, LengthCase{"CodePointsNotBytes", P("ä€😀"), 3},
        LengthCase{"TabBreakSymbol",
                   RawP("<w:r><w:tab/><w:br/><w:sym w:font=\"Wingdings\" w:char=\"F04A\"/></w:r>"),
                   3},
        LengthCase{"ZeroWidthMarkup",
                   RawP("<w:bookmarkStart w:id=\"1\" w:name=\"b\"/><w:proofErr/>"
                        "<w:r><w:rPr><w:b/></w:rPr></w:r><w:bookmarkEnd w:id=\"1\"/>"
                        "<w:r><w:lastRenderedPageBreak/><w:t>ab</w:t></w:r>"),
                   2},
        LengthCase{"HyperlinkSdtSmartTagIns",
                   RawP("<w:hyperlink><w:r><w:t>a</w:t></w:r></w:hyperlink>"
                        "<w:sdt><w:sdtPr/><w:sdtContent><w:r><w:t>b</w:t></w:r></w:sdtContent>"
                        "</w:sdt><w:smartTag><w:r><w:t>c</w:t></w:r></w:smartTag>"
                        "<w:ins><w:r><w:t>d</w:t></w:r></w:ins>"),
                   4},
        LengthCase{"DrawingIsOneCharacter", RawP(kDrawingRun), 1},
        LengthCase{"FallbackIsNotStory",
                   RawP("<mc:AlternateContent><mc:Choice Requires=\"w14\"><w:r><w:t>ab</w:t>"
                        "</w:r></mc:Choice><mc:Fallback><w:r><w:t>xyz</w:t></w:r></mc:Fallback>"
                        "</mc:AlternateContent>"),
                   2},
        LengthCase{"TableCellsAndFinalParagraph", Table({"ab", "c"}) + RawP(""), 5},
        LengthCase{"BlockContentControl",
                   "<w:sdt><w:sdtPr/><w:sdtContent>" + P("ab") + "</w:sdtContent></w:sdt>" + P("c"),
                   4}),
    [](const auto& info) { return info.param.name; });

struct MoveCase {
    const char* name;
    long start;
    long end;  // a selection [start, end), made with Find
    bool right;
    long expected;
};

class StoryMove : public ::testing::TestWithParam<MoveCase> {};

// "ab¶" "cd¶": positions 0..5, the final mark at 5.
TEST_P(StoryMove, CollapsesOrStepsOnePosition) {
    const MoveCase& c = GetParam();
    StoryDoc doc(P("ab") + P("cd"));
    doc.MoveTo(c.start);
    if (c.end > c.start) {
        FindSettings find;
        // Only two selections are needed, "cd" at 3..5 and "b" at 1..2; the asserts check that
        // Find made the one the case names.
        find.text = c.end - c.start == 2 ? "cd" : "b";
        ASSERT_TRUE(doc.story().Execute(find));
        ASSERT_EQ(doc.story().SelectionStart(), c.start);
        ASSERT_EQ(doc.story().SelectionEnd(), c.end);
    }
    // A selection collapses to the side of the move without stepping. An IP steps one position,
    // crossing a paragraph mark like any character, and stays put at 0 going left and at the final
    // mark, 5, going right.
    c.right ? doc.story().MoveRight() : doc.story().MoveLeft();
    EXPECT_EQ(doc.story().SelectionStart(), c.expected);
    EXPECT_EQ(doc.story().SelectionEnd(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, StoryMove,
                         ::testing::Values(MoveCase{"RightCollapsesToEnd", 3, 5, true, 5},
                                           MoveCase{"LeftCollapsesToStart", 3, 5, false, 3},
                                           MoveCase{"RightOverParagraphMark", 2, 2, true, 3},
                                           MoveCase{"LeftOverParagraphMark", 3, 3, false, 2},
                                           MoveCase{"LeftAtStoryStart", 0, 0, false, 0},
                                           MoveCase{"RightNeverPassesFinalMark", 5, 5, true, 5},
                                           MoveCase{"LeftCollapsesOneCharacter", 1, 2, false, 1}),
                         [](const auto& info) { return info.param.name; });

// Stepping right over the end-of-cell mark counts as one position, like a paragraph mark.
TEST(StoryMove, StepsIntoTheNextCell) {
    StoryDoc doc(Table({"a", "b"}) + RawP(""));
    doc.MoveTo(1);  // before the end-of-cell mark of "a"
    doc.story().MoveRight();
    EXPECT_EQ(doc.story().SelectionStart(), 2);  // start of "b"
}

// Positions are a0 b1 ¶2 c3 and the final mark 4, so EndKey stands at 4 and HomeKey returns to 0
// inside the table's first cell.
TEST(StoryHome, GoesBackToTheFirstCellOfALeadingTable) {
    StoryDoc doc(Table({"ab"}) + P("c"));
    doc.story().EndKey();
    EXPECT_EQ(doc.story().SelectionStart(), 4);
    doc.story().HomeKey();
    EXPECT_EQ(doc.story().SelectionStart(), 0);
}

}  // namespace
}  // namespace tessary::docx::test
