// Styles and lists of the master: matched to the target's by name, or copied with what they
// refer to; lists always kept apart from the target's.

#include <gtest/gtest.h>

#include "docx/ImportTestSupport.h"

namespace tessary::test {
namespace {

const char* kStyles = "word/styles.xml";
const char* kNumbering = "word/numbering.xml";

std::string ParagraphStyle(const std::string& id, const std::string& name,
                           const std::string& extra = "") {
    return R"(<w:style w:type="paragraph" w:styleId=")" + id + R"("><w:name w:val=")" + name +
           R"("/>)" + extra + "</w:style>";
}

std::string StyledParagraph(const std::string& style, const std::string& text) {
    return R"(<w:p><w:pPr><w:pStyle w:val=")" + style + R"("/></w:pPr><w:r><w:t>)" + text +
           "</w:t></w:r></w:p>";
}

TEST(ImportStyles, StyleTheTargetHasByNameKeepsTheTargetsDefinition) {
    // The target's heading has a localised id; names match whatever their case.
    ImportRun run(DocxBuilder(StyledParagraph("Heading1", "Title"))
                      .Styles(ParagraphStyle("Heading1", "heading 1", R"(<w:rPr><w:b/></w:rPr>)")),
                  DocxBuilder().Styles(
                      ParagraphStyle("berschrift1", "Heading 1", R"(<w:rPr><w:i/></w:rPr>)")));
    EXPECT_EQ(run.Value("word/document.xml", "string(//w:p/w:pPr/w:pStyle/@w:val)"), "berschrift1");
    EXPECT_EQ(run.Select(kStyles, "//w:style").size(), 1u);
    EXPECT_EQ(run.Select(kStyles, "//w:style/w:rPr/w:i").size(), 1u);
    EXPECT_EQ(run.SaveAndValidate(), "");
}

TEST(ImportStyles, MissingStyleComesWithItsChainUnderAFreshIdWhenItsIdIsTaken) {
    std::string masterStyles =
        ParagraphStyle("Normal", "Normal") +
        ParagraphStyle("Quote", "Quote", R"(<w:basedOn w:val="Base"/><w:next w:val="Normal"/>)") +
        ParagraphStyle("Base", "Quote base", R"(<w:basedOn w:val="Normal"/>)");
    // The target uses the id "Quote" for a style of another name, and has Normal.
    std::string targetStyles =
        ParagraphStyle("Normal", "Normal", R"(<w:rPr><w:sz w:val="30"/></w:rPr>)") +
        ParagraphStyle("Quote", "Intense Quote");
    ImportRun run(DocxBuilder(StyledParagraph("Quote", "Cited")).Styles(masterStyles),
                  DocxBuilder().Styles(targetStyles));

    EXPECT_EQ(run.Value("word/document.xml", "string(//w:pStyle/@w:val)"), "Quote1");
    auto copied = run.Select(kStyles, "//w:style[@w:styleId='Quote1']").first().node();
    ASSERT_TRUE(copied);
    EXPECT_STREQ(copied.child("w:name").attribute("w:val").value(), "Quote");
    EXPECT_STREQ(copied.child("w:basedOn").attribute("w:val").value(), "Base");
    EXPECT_STREQ(copied.child("w:next").attribute("w:val").value(), "Normal");
    EXPECT_EQ(run.Select(kStyles, "//w:style[@w:styleId='Base']").size(), 1u);
    EXPECT_EQ(run.Select(kStyles, "//w:style[@w:styleId='Normal']").size(), 1u);
    EXPECT_EQ(run.Select(kStyles, "//w:style[@w:styleId='Normal']/w:rPr/w:sz").size(), 1u);
    EXPECT_EQ(run.SaveAndValidate(), "");
}

TEST(ImportStyles, CopiedStyleIsNeverTheTargetsDefault) {
    ImportRun run(
        DocxBuilder(
            R"(<w:p><w:r><w:rPr><w:rStyle w:val="Strong"/></w:rPr><w:t>x</w:t></w:r></w:p>)")
            .Styles(
                R"(<w:style w:type="character" w:default="1" w:styleId="Strong"><w:name w:val="Strong"/></w:style>)"),
        DocxBuilder());
    auto strong = run.Select(kStyles, "//w:style[@w:styleId='Strong']").first().node();
    ASSERT_TRUE(strong);
    EXPECT_FALSE(strong.attribute("w:default"));
    EXPECT_EQ(
        run.RelTarget("word/document.xml", run.Value("word/_rels/document.xml.rels",
                                                     "string(//*[contains(@Type,'/styles')]/@Id)")),
        kStyles);
}

const char* kList =
    R"(<w:abstractNum w:abstractNumId="0"><w:nsid w:val="11111111"/>)"
    R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>)"
    R"(</w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";

std::string ListParagraph(const std::string& numId) {
    return R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val=")" + numId +
           R"("/></w:numPr></w:pPr><w:r><w:t>item</w:t></w:r></w:p>)";
}

TEST(ImportStyles, ListIsCopiedApartFromTheTargetsSameList) {
    // Both documents hold the same list (same nsid): the imported items must not continue
    // the target's numbering.
    ImportRun run(DocxBuilder(ListParagraph("1") + ListParagraph("1")).Numbering(kList),
                  DocxBuilder(ListParagraph("1")).Numbering(kList));
    auto numIds = run.Select("word/document.xml", "//w:numId/@w:val");
    ASSERT_EQ(numIds.size(), 3u);
    EXPECT_STREQ(numIds[1].attribute().value(), "2");
    EXPECT_STREQ(numIds[2].attribute().value(), "2");
    EXPECT_EQ(run.Value(kNumbering, "string(//w:num[@w:numId='2']/w:abstractNumId/@w:val)"), "1");
    EXPECT_NE(run.Value(kNumbering, "string(//w:abstractNum[@w:abstractNumId='1']/w:nsid/@w:val)"),
              "11111111");
    // Every abstractNum stays ahead of every num.
    EXPECT_EQ(run.Select(kNumbering, "//w:num/following-sibling::w:abstractNum").size(), 0u);
    EXPECT_EQ(run.SaveAndValidate(), "");
}

TEST(ImportStyles, ListStyleBringsItsListIntoATargetWithoutNumbering) {
    std::string styles = ParagraphStyle(
        "ListStep", "List step", R"(<w:pPr><w:numPr><w:numId w:val="1"/></w:numPr></w:pPr>)");
    ImportRun run(DocxBuilder(StyledParagraph("ListStep", "step")).Styles(styles).Numbering(kList),
                  DocxBuilder());
    EXPECT_EQ(run.Value(kStyles, "string(//w:style[@w:styleId='ListStep']//w:numId/@w:val)"), "1");
    EXPECT_EQ(run.Select(kNumbering, "//w:num[@w:numId='1']/w:abstractNumId[@w:val='0']").size(),
              1u);
    EXPECT_EQ(run.target().ContentType(kNumbering),
              "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml");
    EXPECT_EQ(run.SaveAndValidate(), "");
}

TEST(ImportStyles, NumberingReferenceToAMissingListBecomesNoList) {
    ImportRun run(DocxBuilder(ListParagraph("7")).Numbering(kList),
                  DocxBuilder(ListParagraph("1")).Numbering(kList));
    EXPECT_EQ(run.Value("word/document.xml", "string((//w:numId)[2]/@w:val)"), "0");
}

std::string PictureBulletList(const std::string& nsid) {
    return R"(<w:numPicBullet w:numPicBulletId="0"><w:pict><v:shape id="b" style="width:9pt;height:9pt">)"
           R"(<v:imagedata r:id="rIdBullet" o:title=""/></v:shape></w:pict></w:numPicBullet>)"
           R"(<w:abstractNum w:abstractNumId="0"><w:nsid w:val=")" +
           nsid +
           R"("/><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="bullet"/>)"
           R"(<w:lvlText w:val="&#61623;"/><w:lvlPicBulletId w:val="0"/></w:lvl></w:abstractNum>)"
           R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";
}

TEST(ImportStyles, PictureBulletComesWithItsImageUnderAFreshId) {
    auto withBullet = [](const std::string& nsid, const std::string& image) {
        return DocxBuilder(ListParagraph("1"))
            .Numbering(PictureBulletList(nsid))
            .Part("word/media/bullet.png", "image/png", image)
            .Rel(kNumbering, "rIdBullet", "image", "media/bullet.png");
    };
    ImportRun run(withBullet("22222222", BluePng()), withBullet("11111111", RedPng()));

    EXPECT_EQ(run.Select(kNumbering, "//w:numPicBullet").size(), 2u);
    EXPECT_EQ(run.Value(kNumbering,
                        "string(//w:abstractNum[@w:abstractNumId='1']//w:lvlPicBulletId/@w:val)"),
              "1");
    std::string rel =
        run.Value(kNumbering, "string(//w:numPicBullet[@w:numPicBulletId='1']//v:imagedata/@r:id)");
    EXPECT_EQ(run.target().ReadPart(run.RelTarget(kNumbering, rel)), BluePng());
    // Picture bullets stay ahead of every list definition.
    EXPECT_EQ(run.Select(kNumbering, "//w:abstractNum/following-sibling::w:numPicBullet").size(),
              0u);
    EXPECT_EQ(run.SaveAndValidate(), "");
}

TEST(ImportStyles, StylesPartGivenToATargetDefinesTheStylesTheTargetNames) {
    std::string targetBody =
        StyledParagraph("Quote", "q") +
        R"(<w:p><w:r><w:rPr><w:rStyle w:val="Emph"/></w:rPr><w:t>e</w:t></w:r></w:p>)";
    DocxBuilder master =
        DocxBuilder(StyledParagraph("Lead", "m"))
            .Styles(ParagraphStyle("Lead", "Lead") + ParagraphStyle("Quote", "Quote"));
    ImportRun run(
        master,
        DocxBuilder(targetBody).Footer("rIdF", "word/footer1.xml", StyledParagraph("Footer", "f")));

    EXPECT_EQ(run.Select(kStyles, "//w:style[@w:styleId='Quote']").size(), 1u);
    EXPECT_EQ(run.Value(kStyles, "string(//w:style[@w:styleId='Emph']/@w:type)"), "character");
    EXPECT_EQ(run.Value(kStyles, "string(//w:style[@w:styleId='Footer']/@w:type)"), "paragraph");
    EXPECT_EQ(run.SaveAndValidate(), "");
}

TEST(ImportStyles, TargetsOwnStylesPartIsLeftAsItIs) {
    ImportRun run(
        DocxBuilder(StyledParagraph("Lead", "m")).Styles(ParagraphStyle("Lead", "Lead")),
        DocxBuilder(StyledParagraph("Quote", "q")).Styles(ParagraphStyle("Body", "Body")));
    EXPECT_EQ(run.Select(kStyles, "//w:style").size(), 2u);
}

TEST(ImportStyles, CopiedListLevelComesInSchemaOrder) {
    const char* misordered =
        R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:lvlText w:val="%1."/>)"
        R"(<w:start w:val="1"/><w:numFmt w:val="decimal"/></w:lvl></w:abstractNum>)"
        R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";
    ImportRun run(DocxBuilder(ListParagraph("1")).Numbering(misordered), DocxBuilder());
    std::string order;
    for (pugi::xml_node child : run.Select(kNumbering, "//w:lvl").first().node().children())
        order += std::string(child.name()) + " ";
    EXPECT_EQ(order, "w:start w:numFmt w:lvlText ");
    EXPECT_EQ(run.SaveAndValidate(), "");
}

}  // namespace
}  // namespace tessary::test
