// Page breaks at the insertion point: in paragraphs and tables.

#include <gtest/gtest.h>

#include "docx/StoryTestSupport.h"

namespace tessary::docx::test {
namespace {

struct BreakCase {
    const char* name;
    std::string body;
    // Character position where the break goes in, counted as Render shows it: a paragraph mark ¶
    // and a break <PB> each take one position.
    long at;
    std::string expected;
    // Expected collapsed IP. The break and the paragraph mark it ends add two positions, so in
    // every case here it is at + 2; for example, 1 gives 3 in "a<PB>¶bc¶".
    long ip;
};

class StoryBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(StoryBreak, SplitsAndMovesTheIpAfterTheBreak) {
    const BreakCase& c = GetParam();
    StoryDoc doc(c.body);
    doc.MoveTo(c.at);
    doc.story().InsertPageBreak();
    EXPECT_EQ(doc.Render(), c.expected);
    EXPECT_EQ(doc.story().SelectionStart(), c.ip);
    EXPECT_EQ(doc.story().SelectionEnd(), c.ip);
}

// InsideMultiByteText puts the break after two characters of "äöü", although they take four bytes
// in UTF-8. SecondRowSplitsTable reaches row "bc" at 4 (x0 ¶1 a2 ¶3), and the table is split with
// the break in a paragraph between the two parts.
INSTANTIATE_TEST_SUITE_P(
    Places, StoryBreak,
    ::testing::Values(
        BreakCase{"StartOfParagraph", P("abc"), 0, "<PB>¶abc¶", 2},
        BreakCase{"MiddleOfRun", P("abc"), 1, "a<PB>¶bc¶", 3},
        BreakCase{"InsideMultiByteText", P("äöü"), 2, "äö<PB>¶ü¶", 4},
        BreakCase{"BetweenRuns", P("ab", "cd"), 2, "ab<PB>¶cd¶", 4},
        BreakCase{"EndOfParagraph", P("abc") + P("d"), 3, "abc<PB>¶¶d¶", 5},
        BreakCase{"TopOfTable", Table({"a", "b"}) + RawP(""), 0, "<PB>¶T[R[C[a¶]]R[C[b¶]]]¶", 2},
        BreakCase{"SecondRowSplitsTable", P("x") + Table({"a", "bc", "d"}) + RawP(""), 4,
                  "x¶T[R[C[a¶]]]<PB>¶T[R[C[bc¶]]R[C[d¶]]]¶", 6},
        BreakCase{"InsideHyperlink",
                  RawP("<w:hyperlink r:id=\"r1\" xmlns:r=\"urn:r\"><w:r><w:t>abcd</w:t></w:r>"
                       "</w:hyperlink>"),
                  2, "ab<PB>¶cd¶", 4}),
    [](const auto& info) { return info.param.name; });

// The paragraph's section properties move to the second part, so the section still ends where the
// whole paragraph did. Alignment and mark formatting are copied to both parts.
TEST(StoryBreak, SecondPartKeepsTheMarkSectionAndIdentity) {
    StoryDoc doc(
        "<w:p w14:paraId=\"0A\"><w:pPr><w:jc w:val=\"center\"/><w:rPr><w:i/></w:rPr>"
        "<w:sectPr><w:type w:val=\"continuous\"/></w:sectPr></w:pPr>"
        "<w:r><w:rPr><w:b/></w:rPr><w:t>ab</w:t></w:r></w:p>" +
        P("next"));
    doc.MoveTo(1);
    doc.story().InsertPageBreak();
    const pugi::xml_node first = doc.Body().child("w:p");
    const pugi::xml_node second = first.next_sibling("w:p");
    EXPECT_FALSE(first.child("w:pPr").child("w:sectPr"));
    EXPECT_TRUE(first.child("w:pPr").child("w:jc"));
    EXPECT_TRUE(second.child("w:pPr").child("w:sectPr").child("w:type"));
    EXPECT_TRUE(second.child("w:pPr").child("w:jc"));
    EXPECT_TRUE(second.child("w:pPr").child("w:rPr").child("w:i"));
    // The break run is formatted as the character before the IP.
    const pugi::xml_node breakRun = first.last_child();
    EXPECT_TRUE(breakRun.child("w:br"));
    EXPECT_TRUE(breakRun.child("w:rPr").child("w:b"));
    // Ids stay unique: one part keeps the paragraph id.
    EXPECT_NE(std::string(first.attribute("w14:paraId").value()),
              std::string(second.attribute("w14:paraId").value()));
    // In the rendering, <S> follows the part that now holds the w:sectPr.
    EXPECT_EQ(doc.Render(), "a<PB>¶b¶<S>next¶");
}

TEST(StoryBreak, CopiedPropertiesAreTheLeadingOnesInSchemaOrder) {
    // Some producers write the mark's run properties first, nest a w:pPr in the properties or
    // leave a stray one among the runs; the copy must not repeat any of it.
    StoryDoc doc(
        RawP("<w:pPr><w:rPr><w:b/><w:rFonts w:ascii=\"A\"/></w:rPr><w14:unknown/><w:pPr/>"
             "<w:jc w:val=\"center\"/><w:spacing w:after=\"0\"/><w:pStyle w:val=\"S\"/>"
             "</w:pPr><w:r><w:t>a</w:t></w:r><w:pPr><w:jc w:val=\"left\"/></w:pPr>"
             "<w:r><w:t>b</w:t></w:r>"));
    doc.MoveTo(2);
    doc.story().InsertPageBreak();
    auto names = [](pugi::xml_node parent) {
        std::string text;
        for (pugi::xml_node child : parent.children()) text += std::string(child.name()) + " ";
        return text;
    };
    const pugi::xml_node second = doc.Body().child("w:p").next_sibling("w:p");
    EXPECT_EQ(names(second), "w:pPr ");
    // Copied children come in schema order (pStyle, spacing, jc, rPr) with the unknown w14 element
    // last. The nested w:pPr is left out, and the stray one among the runs is not taken at all.
    EXPECT_EQ(names(second.child("w:pPr")), "w:pStyle w:spacing w:jc w:rPr w14:unknown ");
    EXPECT_EQ(names(second.child("w:pPr").child("w:rPr")), "w:rFonts w:b ");
}

TEST(StoryBreak, BreakParagraphBetweenTablePartsIsFormattedLikeTheParagraphBeforeIt) {
    StoryDoc doc(RawP("<w:pPr><w:pStyle w:val=\"Lead\"/><w:sectPr/></w:pPr>") + Table({"a", "b"}) +
                 RawP(""));
    // Position 3 is the start of row "b": the empty Lead paragraph's mark is 0, then a1 ¶2. The
    // paragraph made for the break takes the Lead style but not its section.
    doc.MoveTo(3);
    doc.story().InsertPageBreak();
    EXPECT_EQ(doc.Render(), "{Lead}¶<S>T[R[C[a¶]]]{Lead}<PB>¶T[R[C[b¶]]]¶");
}

TEST(StoryBreak, ReplacesASelectionFirst) {
    StoryDoc doc(P("one two three"));
    FindSettings find;
    find.text = "two ";
    ASSERT_TRUE(doc.story().Execute(find));
    doc.story().InsertPageBreak();
    EXPECT_EQ(doc.Render(), "one <PB>¶three¶");
    // The find selected "two " at 4..8; the break replaces it and the IP lands at 4 + 2.
    EXPECT_EQ(doc.story().SelectionStart(), 6);
}

TEST(StoryBreak, ReplacingASelectionAcrossParagraphsJoinsThem) {
    StoryDoc doc(P("ab") + P("cd") + P("ef"));
    FindSettings find;
    find.text = "b^pcd^pe";
    ASSERT_TRUE(doc.story().Execute(find));
    doc.story().InsertPageBreak();
    // "b^pcd^pe" selects 1..7 of "ab¶cd¶ef¶". Deleting it joins "a" and "f" into one paragraph
    // before the break splits them again.
    EXPECT_EQ(doc.Render(), "a<PB>¶f¶");
}

}  // namespace
}  // namespace tessary::docx::test
