// Find: what the search sees, how ^ codes and case folding read, where it starts and wraps.

#include <gtest/gtest.h>

#include "docx/StoryTestSupport.h"
#include "shell/Failure.h"

namespace tessary::docx::test {
namespace {

struct FindCase {
    const char* name;
    std::string body;
    std::string text;
    long start;  // -1: not found
    // End of the expected selection; it is ignored when start is -1.
    long end;
};

class StoryFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(StoryFind, SelectsTheFirstMatch) {
    const FindCase& c = GetParam();
    StoryDoc doc(c.body);
    FindSettings settings;
    settings.text = c.text;
    const bool found = doc.story().Execute(settings);
    EXPECT_EQ(found, c.start >= 0);
    // A miss must leave the selection where the new document put it, at 0, which is what every
    // not-found case expects here.
    EXPECT_EQ(doc.story().SelectionStart(), c.start >= 0 ? c.start : 0);
    EXPECT_EQ(doc.story().SelectionEnd(), c.start >= 0 ? c.end : 0);
}

// Field characters and the field code occupy positions but are not searched. "Page " is 5, begin
// 1, " NUMPAGES " 10, separate 1, "3" 1, end 1 and " end" 4, so the match "Page 3 end" spans
// 0..23.
const std::string kField = RawP(
    "<w:r><w:t>Page </w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
    "<w:r><w:instrText> NUMPAGES </w:instrText></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>3</w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:t> end</w:t></w:r>");

// Deleted and hidden text likewise count in positions only: ab 2 + XY 2 + cd 2 + HID 3 + ef 2
// gives the match "abcdef" the span 0..11.
const std::string kRevisions = RawP(
    "<w:r><w:t>ab</w:t></w:r><w:del><w:r><w:delText>XY</w:delText></w:r></w:del>"
    "<w:ins><w:r><w:t>cd</w:t></w:r></w:ins>"
    "<w:r><w:rPr><w:vanish/></w:rPr><w:t>HID</w:t></w:r><w:r><w:t>ef</w:t></w:r>");

// Curly quotes fold to straight ones, so the 13-character quote match runs from 4 to 17. Wildcards
// reads ^$ as a letter, ^w as whitespace, ^# as a digit and ^? as any character, matching "b 12"
// at 1..5. ^0128 is taken as an ANSI code and ^u233 as a Unicode code point.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoryFind,
    ::testing::Values(
        FindCase{"AcrossRunsAndHyperlink",
                 RawP("<w:r><w:t>xx he</w:t></w:r><w:hyperlink><w:r><w:t>ll</w:t></w:r>"
                      "</w:hyperlink><w:r><w:t>o</w:t></w:r>"),
                 "hello", 3, 8},
        FindCase{"FirstOfSeveral", P("abcabc"), "bc", 1, 3},
        FindCase{"CaseInsensitiveUnicode", P("x ÄÖÜ Σ"), "äöü σ", 2, 7},
        FindCase{"AccentsMatter", P("resume"), "résumé", -1, 0},
        FindCase{"NoSharpSExpansion", P("STRASSE"), "straße", -1, 0},
        FindCase{"StraightQuoteMatchesCurly", P("say \u201Chi\u201D and it\u2019s"),
                 "\"hi\" and it's", 4, 17},
        FindCase{"InTableCell", P("a") + Table({"x", "needle"}) + RawP(""), "needle", 4, 10},
        FindCase{"NotAcrossCells", Table({"ab", "cd"}) + RawP(""), "b^pc", -1, 0},
        FindCase{"NotAcrossParagraphWithoutCode", P("ab") + P("cd"), "bc", -1, 0},
        FindCase{"ParagraphCode", P("ab") + P("cd"), "b^pc", 1, 4},
        FindCase{"ParagraphByNumber", P("ab") + P("cd"), "b^13c", 1, 4},
        FindCase{"TabCode", RawP("<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r>"), "a^tb", 0, 3},
        FindCase{"FieldResultSeenCodeNot", kField, "Page 3 end", 0, 23},
        FindCase{"FieldCodeNotSeen", kField, "NUMPAGES", -1, 0},
        FindCase{"InsertedSeenDeletedAndHiddenNot", kRevisions, "abcdef", 0, 11},
        FindCase{"DeletedTextNotSeen", kRevisions, "XY", -1, 0},
        FindCase{"HiddenTextNotSeen", kRevisions, "HID", -1, 0},
        FindCase{"TextBoxNotSeen",
                 RawP("<w:r><w:drawing><w:txbxContent>" + P("boxed") +
                      "</w:txbxContent></w:drawing></w:r>") +
                     P("x"),
                 "boxed", -1, 0},
        FindCase{"Wildcards", P("ab 12 cd"), "^$^w^#^?", 1, 5},
        FindCase{"CaretAndDashes", P("a^b \u2014 c\u2013d"), "^^b ^+ c^=d", 1, 9},
        FindCase{"UnicodeAndAnsiCodes", P("x\u20AC\u00E9"), "^0128^u233", 1, 3},
        FindCase{"GraphicCode", RawP("<w:r><w:t>a</w:t></w:r><w:r><w:drawing/></w:r>"), "a^g", 0,
                 2},
        FindCase{"EmptyText", P("a"), "", -1, 0}),
    [](const auto& info) { return info.param.name; });

// The search starts at the IP, so from 1 the match at 0 is skipped. Each later search starts at
// the end of the last match and, past the story's end, wraps to the start.
TEST(StoryFind, StartsAfterTheSelectionAndWraps) {
    StoryDoc doc(P("ab ab ab"));
    FindSettings settings;
    settings.text = "ab";
    doc.MoveTo(1);
    ASSERT_TRUE(doc.story().Execute(settings));
    EXPECT_EQ(doc.story().SelectionStart(), 3);
    ASSERT_TRUE(doc.story().Execute(settings));  // from the end of that match
    EXPECT_EQ(doc.story().SelectionStart(), 6);
    ASSERT_TRUE(doc.story().Execute(settings));  // wraps to the start
    EXPECT_EQ(doc.story().SelectionStart(), 0);
    EXPECT_EQ(doc.story().SelectionEnd(), 2);
}

TEST(StoryFind, NotFoundLeavesTheSelection) {
    StoryDoc doc(P("abcdef"));
    doc.MoveTo(2);
    FindSettings settings;
    settings.text = "zz";
    EXPECT_FALSE(doc.story().Execute(settings));
    EXPECT_EQ(doc.story().SelectionStart(), 2);
    EXPECT_EQ(doc.story().SelectionEnd(), 2);
}

TEST(StoryFind, RefusesInvalidTexts) {
    StoryDoc doc(P("abc"));
    FindSettings settings;
    // Texts longer than 255 characters, a trailing ^, the codes ^c and ^&, and ^u without a number
    // all throw Failure rather than returning false.
    for (const std::string& text : {std::string(256, 'a'), std::string("a^"), std::string("^c"),
                                    std::string("^&"), std::string("^u")}) {
        settings.text = text;
        EXPECT_THROW(doc.story().Execute(settings), Failure) << text;
    }
    // 255 characters is still accepted: the search runs and simply finds nothing.
    settings.text = std::string(255, 'a');
    EXPECT_FALSE(doc.story().Execute(settings));
}

}  // namespace
}  // namespace tessary::docx::test
