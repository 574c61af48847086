// Names and ids that stay unique across the result, and the markup the imported content
// needs declared.

#include <gtest/gtest.h>

#include "docx/ImportTestSupport.h"
#include "engine/docx/ImportIds.h"

namespace tessary::test {
namespace {

const char* kMain = "word/document.xml";

TEST(ImportIds, FieldBookmarkReferencesAreRenamed) {
    auto rename = [](const std::string& name) {
        return name == "Total" ? std::string("Total_1") : "";
    };
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {" REF Total \\h ", " REF Total_1 \\h "},
        {"PAGEREF  Total", "PAGEREF  Total_1"},
        {" noteref \"Total\" \\f", " noteref \"Total_1\" \\f"},
        {" REF Totals ", " REF Totals "},
        {" HYPERLINK \\l Total ", " HYPERLINK \\l Total "},
        {" SEQ Total ", " SEQ Total "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(docx::import::RenameFieldBookmarks(c.code, rename), c.expected) << c.code;
}

TEST(ImportIds, BookmarkTheTargetHasIsRenamedWithItsReferences) {
    std::string master =
        R"(<w:p><w:bookmarkStart w:id="0" w:name="Total"/><w:r><w:t>42</w:t></w:r><w:bookmarkEnd w:id="0"/>)"
        R"(<w:bookmarkStart w:id="1" w:name="_Toc100"/><w:bookmarkEnd w:id="1"/></w:p>)"
        R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> REF Total \h </w:instrText></w:r>)"
        R"(<w:r><w:fldChar w:fldCharType="end"/></w:r><w:fldSimple w:instr=" PAGEREF _Toc100 "><w:r><w:t>1</w:t></w:r></w:fldSimple>)"
        R"(<w:hyperlink w:anchor="_Toc100"><w:r><w:t>go</w:t></w:r></w:hyperlink></w:p>)";
    std::string target =
        R"(<w:p><w:bookmarkStart w:id="4" w:name="total"/><w:bookmarkEnd w:id="4"/>)"
        R"(<w:bookmarkStart w:id="5" w:name="_Toc100"/><w:bookmarkEnd w:id="5"/></w:p>)";
    ImportRun run((DocxBuilder(master)), DocxBuilder(target));

    auto starts = run.Select(kMain, "//w:bookmarkStart");
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_STREQ(starts[2].node().attribute("w:name").value(), "Total_1");
    EXPECT_STREQ(starts[3].node().attribute("w:name").value(), "_Toc100_1");
    EXPECT_STREQ(starts[2].node().attribute("w:id").value(), "6");
    EXPECT_STREQ(starts[3].node().attribute("w:id").value(), "7");
    EXPECT_EQ(run.Select(kMain, "//w:bookmarkEnd[@w:id='6']").size(), 1u);
    EXPECT_EQ(run.Value(kMain, "string(//w:instrText)"), " REF Total_1 \\h ");
    EXPECT_EQ(run.Value(kMain, "string(//w:fldSimple/@w:instr)"), " PAGEREF _Toc100_1 ");
    EXPECT_EQ(run.Value(kMain, "string(//w:hyperlink/@w:anchor)"), "_Toc100_1");
    EXPECT_EQ(run.SaveAndValidate(), "");
}

TEST(ImportIds, ParagraphAndContentControlIdsThatClashAreRenewed) {
    std::string control =
        R"(<w:sdt><w:sdtPr><w:id w:val="-12"/></w:sdtPr><w:sdtContent><w:p w14:paraId="0000000A" w14:textId="77777777"/></w:sdtContent></w:sdt>)";
    std::string fresh = R"(<w:p w14:paraId="0000000B" w14:textId="77777777"/>)";
    ImportRun run(DocxBuilder(control + fresh), DocxBuilder(control));

    auto paraIds = run.Select(kMain, "//w:p/@w14:paraId");
    ASSERT_EQ(paraIds.size(), 3u);
    std::string renewed = paraIds[1].attribute().value();
    EXPECT_NE(renewed, "0000000A");
    EXPECT_LT(std::stoul(renewed, nullptr, 16), 0x80000000UL);
    EXPECT_STREQ(paraIds[2].attribute().value(), "0000000B");
    auto sdtIds = run.Select(kMain, "//w:sdtPr/w:id/@w:val");
    ASSERT_EQ(sdtIds.size(), 2u);
    EXPECT_STRNE(sdtIds[0].attribute().value(), sdtIds[1].attribute().value());
}

TEST(ImportIds, MarkupTheTargetLacksIsDeclaredAndIgnorable) {
    const char* targetNamespaces =
        R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
        R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
    std::string body =
        R"(<w:p w14:paraId="00000001" w14:textId="00000001"><w:r><w:lastRenderedPageBreak/><w:t>x</w:t></w:r></w:p>)";
    ImportRun run(DocxBuilder(body), DocxBuilder().DocumentAttributes(targetNamespaces));

    pugi::xml_node root = run.Root(kMain);
    EXPECT_STREQ(root.attribute("xmlns:w14").value(),
                 "http://schemas.microsoft.com/office/word/2010/wordml");
    EXPECT_TRUE(root.attribute("xmlns:mc"));
    EXPECT_STREQ(root.attribute("mc:Ignorable").value(), "w14");
    EXPECT_FALSE(root.attribute("xmlns:w15")) << "only what the content uses";
    EXPECT_EQ(run.Select(kMain, "//w:lastRenderedPageBreak").size(), 0u);
    EXPECT_EQ(run.SaveAndValidate(), "");
}

}  // namespace
}  // namespace tessary::test
