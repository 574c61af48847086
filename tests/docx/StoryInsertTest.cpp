// Joining a master's blocks into the story at the insertion point.

#include <gtest/gtest.h>

#include "docx/StoryTestSupport.h"

namespace tessary::docx::test {
namespace {

std::string Styled(const std::string& style, const std::string& text) {
    return RawP("<w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr><w:r><w:t>" + text +
                "</w:t></w:r>");
}

// Target paragraphs carry style X, master paragraphs M1, M2, M3.
const std::string kTarget = Styled("X", "AB") + Styled("Y", "after");
const std::string kOne = Styled("M1", "m");
const std::string kTwo = Styled("M1", "m1") + Styled("M2", "m2");
const std::string kThree = Styled("M1", "m1") + Styled("M2", "m2") + Styled("M3", "m3");
const std::string kTableFirst = Table({"t"}) + Styled("M2", "m2");
const std::string kTableLast = Styled("M1", "m1") + Table({"t"});
const std::string kTableOnly = Table({"t"});

struct InsertCase {
    const char* name;
    std::string target;
    long at;
    std::string master;
    std::string expected;
    // Collapsed IP after the master, before the target text that followed the insertion point. For
    // example, TwoParagraphsInMiddle renders A0 m1 1 2 ¶3 m4 2 5, so the IP is 6, just before "B".
    long ip;
};

class StoryInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(StoryInsert, JoinsTheMasterAndEndsAfterIt) {
    const InsertCase& c = GetParam();
    StoryDoc doc(c.target);
    doc.MoveTo(c.at);
    Fragment master(c.master);
    doc.story().InsertBlocks(master.Node());
    EXPECT_EQ(doc.Render(), c.expected);
    EXPECT_EQ(doc.story().SelectionStart(), c.ip);
    EXPECT_EQ(doc.story().SelectionEnd(), c.ip);
}

// A one-paragraph master joins inline and keeps the target style X. With more paragraphs, the
// first takes the text before the IP and its own M1 style, the last takes the text after it and
// the target's style, and those between stay whole. A table at either end of the master splits the
// target paragraph instead, and a master that is only a table leaves an empty X paragraph after
// it.
INSTANTIATE_TEST_SUITE_P(
    Joins, StoryInsert,
    ::testing::Values(
        InsertCase{"OneParagraphAtStart", kTarget, 0, kOne, "{X}mAB¶{Y}after¶", 1},
        InsertCase{"OneParagraphInMiddle", kTarget, 1, kOne, "{X}AmB¶{Y}after¶", 2},
        InsertCase{"OneParagraphAtEnd", kTarget, 2, kOne, "{X}ABm¶{Y}after¶", 3},
        InsertCase{"TwoParagraphsInMiddle", kTarget, 1, kTwo, "{M1}Am1¶{X}m2B¶{Y}after¶", 6},
        InsertCase{"ThreeParagraphsAtStart", kTarget, 0, kThree, "{M1}m1¶{M2}m2¶{X}m3AB¶{Y}after¶",
                   8},
        InsertCase{"ThreeParagraphsAtEnd", kTarget, 2, kThree, "{M1}ABm1¶{M2}m2¶{X}m3¶{Y}after¶",
                   10},
        InsertCase{"TableFirstInMiddle", kTarget, 1, kTableFirst,
                   "{X}A¶T[R[C[t¶]]]{X}m2B¶{Y}after¶", 6},
        InsertCase{"TableFirstAtStart", kTarget, 0, kTableFirst, "T[R[C[t¶]]]{X}m2AB¶{Y}after¶", 4},
        InsertCase{"TableLastInMiddle", kTarget, 1, kTableLast, "{M1}Am1¶T[R[C[t¶]]]{X}B¶{Y}after¶",
                   6},
        InsertCase{"TableOnlyAtEnd", kTarget, 2, kTableOnly, "{X}AB¶T[R[C[t¶]]]{X}¶{Y}after¶", 5},
        InsertCase{"InTableCell", Table({"ab"}) + RawP(""), 1, kTwo, "T[R[C[{M1}am1¶m2b¶]]]¶", 6},
        InsertCase{"NestedTableInCell", Table({"ab"}) + RawP(""), 1, kTableFirst,
                   "T[R[C[a¶T[R[C[t¶]]]m2b¶]]]¶", 6}),
    [](const auto& info) { return info.param.name; });

// With no MoveTo the IP is 0, so the master goes in before "ab", and the rendered-page mark of its
// first run is not carried over.
TEST(StoryInsert, DropsRenderedPageMarksOfTheMaster) {
    StoryDoc doc(P("ab"));
    Fragment master(RawP("<w:r><w:lastRenderedPageBreak/><w:t>m</w:t></w:r>") + P("n"));
    doc.story().InsertBlocks(master.Node());
    EXPECT_FALSE(doc.Body().find_node(
        [](pugi::xml_node node) { return std::string(node.name()) == "w:lastRenderedPageBreak"; }));
    EXPECT_EQ(doc.Render(), "m¶nab¶");
}

TEST(StoryInsert, BookmarksAroundTheMasterBlocksJoinWithTheirParagraphs) {
    StoryDoc doc(P("ab"));
    doc.MoveTo(1);
    // Bookmark elements between the master's blocks end up inside the joined paragraph. The
    // master's trailing w:sectPr is not inserted, as the rendering shows no <S>.
    Fragment master("<w:bookmarkStart w:id=\"0\" w:name=\"m\"/>" + P("m") +
                    "<w:bookmarkEnd w:id=\"0\"/><w:sectPr/>");
    doc.story().InsertBlocks(master.Node());
    EXPECT_EQ(doc.Render(), "amb¶");
    const pugi::xml_node paragraph = doc.Body().child("w:p");
    EXPECT_TRUE(paragraph.child("w:bookmarkStart"));
    EXPECT_TRUE(paragraph.child("w:bookmarkEnd"));
    EXPECT_EQ(doc.story().SelectionStart(), 2);
}

TEST(StoryInsert, LastParagraphKeepsTheSectionOfTheTarget) {
    StoryDoc doc(RawP("<w:pPr><w:sectPr/></w:pPr><w:r><w:t>ab</w:t></w:r>") + P("z"));
    doc.MoveTo(1);
    Fragment master(kTwo);
    doc.story().InsertBlocks(master.Node());
    // The target's w:sectPr stays with the last part, the one holding "b", while the first part
    // takes M1 from the master.
    EXPECT_EQ(doc.Render(), "{M1}am1¶m2b¶<S>z¶");
}

// A body Word would open with its final empty paragraph added: the master joins that
// paragraph's place, before the section properties.
TEST(StoryInsert, BodyWithoutParagraphGetsItsFinalParagraph) {
    const std::string sectPr = "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr>";
    // Three bodies without any w:p: empty, section properties only, and an altChunk before them.
    for (const std::string& blocks : {std::string(), sectPr, "<w:altChunk r:id=\"a\"/>" + sectPr}) {
        SCOPED_TRACE(blocks);
        StoryDoc doc(blocks);
        doc.story().EndKey();
        Fragment master(Styled("M1", "m"));
        doc.story().InsertBlocks(master.Node());
        // The single master paragraph takes the final paragraph's properties, so no {M1} shows.
        EXPECT_EQ(doc.Render(), "m¶") << "the master's last paragraph joins the final one";
        if (!blocks.empty()) {
            // The paragraph goes in before w:sectPr, which must stay the body's last child.
            EXPECT_STREQ(doc.Body().last_child().name(), "w:sectPr");
        }
    }
}

}  // namespace
}  // namespace tessary::docx::test
