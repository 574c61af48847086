// Styles and lists of the master: matched to the target's by name, or copied with what they
// refer to; lists always kept apart from the target's.

#include <gtest/gtest.h>
#include <map>
#include <set>

#include "docx/ImportTestSupport.h"

namespace tessary::test {
namespace {

// Path of the styles part, passed to every Select and Value call on styles.
const char* kStyles = "word/styles.xml";
const char* kNumbering = "word/numbering.xml";

// Builds a paragraph style; extra is placed after w:name inside the same w:style element.
std::string ParagraphStyle(const std::string& id, const std::string& name,
                           const std::string& extra = "") {
    return R"(<w:style w:type="paragraph" w:styleId=")" + id + R"("><w:name w:val=")" + name +
           R"("/>)" + extra + "</w:style>";
}

// Builds a paragraph that names its style by id through w:pStyle.
std::string StyledParagraph(const std::string& style, const std::string& text) {
    return R"(<w:p><w:pPr><w:pStyle w:val=")" + style + R"("/></w:pPr><w:r><w:t>)" + text +
           "</w:t></w:r></w:p>";
}

// The master's "heading 1" and the target's "Heading 1" differ only in case and must still match,
// so the paragraph takes the target's style id berschrift1.
TEST(ImportStyles, StyleTheTargetHasByNameKeepsTheTargetsDefinition) {
    // The target's heading has a localised id; names match whatever their case.
    ImportRun run(DocxBuilder(StyledParagraph("Heading1", "Title"))
                      .Styles(ParagraphStyle("Heading1", "heading 1", R"(<w:rPr><w:b/></w:rPr>)")),
                  DocxBuilder().Styles(
                      ParagraphStyle("berschrift1", "Heading 1", R"(<w:rPr><w:i/></w:rPr>)")));
    // The imported paragraph is re-pointed to the target's id instead of keeping Heading1.
    EXPECT_EQ(run.Value("word/document.xml", "string(//w:p/w:pPr/w:pStyle/@w:val)"), "berschrift1");
    // No second style is added: the target's definition stands for the master's.
    EXPECT_EQ(run.Select(kStyles, "//w:style").size(), 1u);
    // The target's italic run properties survive, while the master's bold is dropped.
    EXPECT_EQ(run.Select(kStyles, "//w:style/w:rPr/w:i").size(), 1u);
    EXPECT_EQ(run.SaveAndValidate(), "");
}

TEST(ImportStyles, MissingStyleComesWithItsChainUnderAFreshIdWhenItsIdIsTaken) {
    // Quote is based on Base, Base on Normal, and Quote's next style is Normal, so copying Quote
    // means resolving that whole chain.
    std::string masterStyles =
        ParagraphStyle("Normal", "Normal") +
        ParagraphStyle("Quote", "Quote", R"(<w:basedOn w:val="Base"/><w:next w:val="Normal"/>)") +
        ParagraphStyle("Base", "Quote base", R"(<w:basedOn w:val="Normal"/>)");
    // The target uses the id "Quote" for a style of another name, and has Normal.
    std::string targetStyles =
        ParagraphStyle("Normal", "Normal", R"(<w:rPr><w:sz w:val="30"/></w:rPr>)") +
        ParagraphStyle("Quote", "Intense Quote");
    // Quote's id is taken in the target by a style of another name, so name matching fails and the
    // id clashes.
    ImportRun run(DocxBuilder(StyledParagraph("Quote", "Cited")).Styles(masterStyles),
                  DocxBuilder().Styles(targetStyles));

    // The clash yields the id Quote1 for the copied style, and the imported paragraph follows it.
    EXPECT_EQ(run.Value("word/document.xml", "string(//w:pStyle/@w:val)"), "Quote1");
    auto copied = run.Select(kStyles, "//w:style[@w:styleId='Quote1']").first().node();
    ASSERT_TRUE(copied);
    // The copied style keeps the master's name even though its id changed.
    EXPECT_STREQ(copied.child("w:name").attribute("w:val").value(), "Quote");
    // Base is not in the target, so it is copied under its own id and the reference is kept
    // unchanged.
    EXPECT_STREQ(copied.child("w:basedOn").attribute("w:val").value(), "Base");
    // Normal matches the target's Normal by name, so next keeps pointing at it.
    EXPECT_STREQ(copied.child("w:next").attribute("w:val").value(), "Normal");
    EXPECT_EQ(run.Select(kStyles, "//w:style[@w:styleId='Base']").size(), 1u);
    // Normal is matched, not copied, so it appears once and keeps the target's size of 30.
    EXPECT_EQ(run.Select(kStyles, "//w:style[@w:styleId='Normal']").size(), 1u);
    EXPECT_EQ(run.Select(kStyles, "//w:style[@w:styleId='Normal']/w:rPr/w:sz").size(), 1u);
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// A character style marked w:default="1" in the master must lose that flag once copied.
TEST(ImportStyles, CopiedStyleIsNeverTheTargetsDefault) {
    ImportRun run(
        DocxBuilder(
            R"(<w:p><w:r><w:rPr><w:rStyle w:val="Strong"/></w:rPr><w:t>x</w:t></w:r></w:p>)")
            .Styles(
                R"(<w:style w:type="character" w:default="1" w:styleId="Strong"><w:name w:val="Strong"/></w:style>)"),
        DocxBuilder());
    auto strong = run.Select(kStyles, "//w:style[@w:styleId='Strong']").first().node();
    ASSERT_TRUE(strong);
    // The flag is absent, not just false, on the copied style.
    EXPECT_FALSE(strong.attribute("w:default"));
    // The target had no styles part, so one must be created and related from the document; the
    // test finds the relationship whose Type contains /styles and resolves its Id.
    EXPECT_EQ(
        run.RelTarget("word/document.xml", run.Value("word/_rels/document.xml.rels",
                                                     "string(//*[contains(@Type,'/styles')]/@Id)")),
        kStyles);
}

// One abstract list with nsid 11111111 and one num, numId 1, that uses it.
const char* kList =
    R"(<w:abstractNum w:abstractNumId="0"><w:nsid w:val="11111111"/>)"
    R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>)"
    R"(</w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";

// Builds a level-0 list paragraph that uses the list with the given numId.
std::string ListParagraph(const std::string& numId) {
    return R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val=")" + numId +
           R"("/></w:numPr></w:pPr><w:r><w:t>item</w:t></w:r></w:p>)";
}

// Master and target both define numId 1 on abstractNum 0 with the same nsid, so name or id
// matching would merge their counts.
TEST(ImportStyles, ListIsCopiedApartFromTheTargetsSameList) {
    // Both documents hold the same list (same nsid): the imported items must not continue
    // the target's numbering.
    ImportRun run(DocxBuilder(ListParagraph("1") + ListParagraph("1")).Numbering(kList),
                  DocxBuilder(ListParagraph("1")).Numbering(kList));
    // The target's own item comes first, then the master's two.
    auto numIds = run.Select("word/document.xml", "//w:numId/@w:val");
    ASSERT_EQ(numIds.size(), 3u);
    // Both imported items move to the new numId 2, while the target's item keeps 1.
    EXPECT_STREQ(numIds[1].attribute().value(), "2");
    EXPECT_STREQ(numIds[2].attribute().value(), "2");
    // numId 2 points at a new abstractNum 1 rather than sharing the target's abstractNum 0.
    EXPECT_EQ(run.Value(kNumbering, "string(//w:num[@w:numId='2']/w:abstractNumId/@w:val)"), "1");
    // The copy needs a new nsid, since two abstract lists sharing nsid 11111111 would be treated
    // as one list.
    EXPECT_NE(run.Value(kNumbering, "string(//w:abstractNum[@w:abstractNumId='1']/w:nsid/@w:val)"),
              "11111111");
    // Every abstractNum stays ahead of every num.
    EXPECT_EQ(run.Select(kNumbering, "//w:num/following-sibling::w:abstractNum").size(), 0u);
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// The target has neither styles nor numbering, so the copied style's numId 1 has no clash to
// avoid.
TEST(ImportStyles, ListStyleBringsItsListIntoATargetWithoutNumbering) {
    std::string styles = ParagraphStyle(
        "ListStep", "List step", R"(<w:pPr><w:numPr><w:numId w:val="1"/></w:numPr></w:pPr>)");
    ImportRun run(DocxBuilder(StyledParagraph("ListStep", "step")).Styles(styles).Numbering(kList),
                  DocxBuilder());
    // With no existing lists, the style's reference stays 1 and num 1 keeps pointing at
    // abstractNum 0.
    EXPECT_EQ(run.Value(kStyles, "string(//w:style[@w:styleId='ListStep']//w:numId/@w:val)"), "1");
    EXPECT_EQ(run.Select(kNumbering, "//w:num[@w:numId='1']/w:abstractNumId[@w:val='0']").size(),
              1u);
    // The new numbering part must also be registered under the numbering content type.
    EXPECT_EQ(run.target().ContentType(kNumbering),
              "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml");
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// numId 7 exists in neither document's numbering, so the imported paragraph cannot keep it.
TEST(ImportStyles, NumberingReferenceToAMissingListBecomesNoList) {
    ImportRun run(DocxBuilder(ListParagraph("7")).Numbering(kList),
                  DocxBuilder(ListParagraph("1")).Numbering(kList));
    // The second numId is the imported one; 0 is the value that turns numbering off for that
    // paragraph.
    EXPECT_EQ(run.Value("word/document.xml", "string((//w:numId)[2]/@w:val)"), "0");
}

// "List Number" numbers its paragraphs with list 1; list 2 is the same list restarted.
std::string ListNumberStyle() {
    // Binds the style to list 1 through its paragraph properties.
    return ParagraphStyle("ListNumber", "List Number",
                          R"(<w:pPr><w:numPr><w:numId w:val="1"/></w:numPr></w:pPr>)");
}

// num 1 counts on abstractNum 0, whose level 0 names ListNumber; num 2 shares that abstract list
// with a startOverride of 1, so it restarts the count.
std::string RestartableList(const std::string& nsid) {
    return R"(<w:abstractNum w:abstractNumId="0"><w:nsid w:val=")" + nsid +
           R"("/><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/>)"
           R"(<w:pStyle w:val="ListNumber"/><w:lvlText w:val="%1."/></w:lvl></w:abstractNum>)"
           R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)"
           R"(<w:num w:numId="2"><w:abstractNumId w:val="0"/><w:lvlOverride w:ilvl="0">)"
           R"(<w:startOverride w:val="1"/></w:lvlOverride></w:num>)";
}

// A restarted "List Number" list: its first item numbered directly, the others by the style
// (or, without the style, directly too).
DocxBuilder RestartedListDocument(bool byStyle = true) {
    // With byStyle, all three items carry pStyle and only the first has direct numbering on num 2;
    // without it, no item has pStyle and all three carry num 2 directly.
    auto item = [&](const std::string& text, bool direct) {
        std::string style = byStyle ? R"(<w:pStyle w:val="ListNumber"/>)" : "";
        std::string numbering =
            direct ? R"(<w:numPr><w:ilvl w:val="0"/><w:numId w:val="2"/></w:numPr>)" : "";
        return "<w:p><w:pPr>" + style + numbering + "</w:pPr><w:r><w:t>" + text +
               "</w:t></w:r></w:p>";
    };
    return DocxBuilder(item("one", true) + item("two", !byStyle) + item("three", !byStyle))
        .Styles(ListNumberStyle())
        .Numbering(RestartableList("22222222"));
}

// The abstractNumId a paragraph counts in: its own list, else its style's.
std::string CountingList(ImportRun& run, pugi::xml_node paragraph) {
    // Uses the paragraph's direct numId if present; otherwise the numId of its paragraph style,
    // and if neither exists the lookups yield an empty string.
    pugi::xml_node pPr = paragraph.child("w:pPr");
    std::string numId = pPr.child("w:numPr").child("w:numId").attribute("w:val").value();
    if (numId.empty())
        numId =
            run.Value(kStyles, "string(//w:style[@w:styleId='" +
                                   std::string(pPr.child("w:pStyle").attribute("w:val").value()) +
                                   "']/w:pPr/w:numPr/w:numId/@w:val)");
    // Maps the numId through w:num to the abstract list where the paragraph's count is kept.
    return run.Value(kNumbering,
                     "string(//w:num[@w:numId='" + numId + "']/w:abstractNumId/@w:val)");
}

// Style id -> the list definitions bound to it, by the style's numbering or a list level.
std::map<std::string, std::set<std::string>> ListsBoundToStyles(ImportRun& run) {
    // Binds a style to lists in two ways: a level naming it through pStyle, whose grandparent is
    // the abstractNum, and the style's own numPr numId mapped through w:num.
    std::map<std::string, std::set<std::string>> bound;
    for (const auto& level : run.Select(kNumbering, "//w:abstractNum/w:lvl/w:pStyle"))
        bound[level.node().attribute("w:val").value()].insert(
            level.node().parent().parent().attribute("w:abstractNumId").value());
    for (const auto& numId : run.Select(kStyles, "//w:style/w:pPr/w:numPr/w:numId")) {
        // The numId's great-grandparent is the w:style element, via numPr and pPr.
        std::string style = numId.node().parent().parent().parent().attribute("w:styleId").value();
        bound[style].insert(
            run.Value(kNumbering, "string(//w:num[@w:numId='" +
                                      std::string(numId.node().attribute("w:val").value()) +
                                      "']/w:abstractNumId/@w:val)"));
    }
    return bound;
}

// The named master and target documents for one instantiation of the test below.
struct RestartedListCase {
    const char* name;
    DocxBuilder master;
    DocxBuilder target;
};

class ImportRestartedList : public ::testing::TestWithParam<RestartedListCase> {};

// Whatever target is chosen, the three imported items must count together and each style must end
// up tied to one list.
TEST_P(ImportRestartedList, CountsInOneListAndBindsEachStyleToOneList) {
    ImportRun run(GetParam().master, GetParam().target);
    // The last three body paragraphs are read as the three imported items.
    auto paragraphs = run.Select("word/document.xml", "//w:body/w:p");
    ASSERT_GE(paragraphs.size(), 3u);
    std::vector<pugi::xml_node> imported;
    for (std::size_t i = paragraphs.size() - 3; i < paragraphs.size(); ++i)
        imported.push_back(paragraphs[i].node());

    // All three items must resolve to the same abstract list, whether they count by direct
    // numbering or through their style.
    const std::string list = CountingList(run, imported[0]);
    EXPECT_NE(list, "");
    EXPECT_EQ(CountingList(run, imported[1]), list);
    EXPECT_EQ(CountingList(run, imported[2]), list);
    // The first item still restarts the count.
    std::string restartNum =
        imported[0].child("w:pPr").child("w:numPr").child("w:numId").attribute("w:val").value();
    EXPECT_EQ(run.Value(kNumbering, "string(//w:num[@w:numId='" + restartNum +
                                        "']/w:lvlOverride/w:startOverride/@w:val)"),
              "1");
    // A style bound to two abstract lists would number its paragraphs in one list and its levels
    // in another.
    for (const auto& [style, lists] : ListsBoundToStyles(run)) EXPECT_EQ(lists.size(), 1u) << style;
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// The same list shape as the master's but under nsid 11111111, with two paragraphs already
// counting through the ListNumber style.
DocxBuilder ListNumberTarget() {
    return DocxBuilder(StyledParagraph("ListNumber", "a") + StyledParagraph("ListNumber", "b"))
        .Styles(ListNumberStyle())
        .Numbering(RestartableList("11111111"));
}

// Each case's name becomes the instantiation's name through the lambda below.
INSTANTIATE_TEST_SUITE_P(
    Targets, ImportRestartedList,
    ::testing::Values(
        RestartedListCase{"TargetWithAListNumberList", RestartedListDocument(), ListNumberTarget()},
        RestartedListCase{"CopyOfItself", RestartedListDocument(), RestartedListDocument()},
        RestartedListCase{"TargetWithoutTheStyle", RestartedListDocument(), DocxBuilder()},
        // A copied list whose level names "List Number" leaves that binding to the target's
        // style, which keeps its own list.
        RestartedListCase{"OnlyDirectItemsIntoAListNumberList", RestartedListDocument(false),
                          ListNumberTarget()}),
    [](const auto& info) { return info.param.name; });

// Bullet 0's image comes through rIdBullet, so both the numbering part's relationship and the
// numPicBullet id are at stake on import.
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
    // Builds a document whose list uses bullet 0 drawn from bullet.png, with the relationship on
    // the numbering part.
    auto withBullet = [](const std::string& nsid, const std::string& image) {
        return DocxBuilder(ListParagraph("1"))
            .Numbering(PictureBulletList(nsid))
            .Part("word/media/bullet.png", "image/png", image)
            .Rel(kNumbering, "rIdBullet", "image", "media/bullet.png");
    };
    // Both sides use numPicBulletId 0, rIdBullet and bullet.png, so everything imported must be
    // renamed or renumbered.
    ImportRun run(withBullet("22222222", BluePng()), withBullet("11111111", RedPng()));

    // The master's bullet is added beside the target's, not merged with it.
    EXPECT_EQ(run.Select(kNumbering, "//w:numPicBullet").size(), 2u);
    // The copied abstractNum 1 must point at the renumbered bullet 1.
    EXPECT_EQ(run.Value(kNumbering,
                        "string(//w:abstractNum[@w:abstractNumId='1']//w:lvlPicBulletId/@w:val)"),
              "1");
    // Bullet 1's image relationship must lead to the master's blue bytes, not the target's red
    // ones.
    std::string rel =
        run.Value(kNumbering, "string(//w:numPicBullet[@w:numPicBulletId='1']//v:imagedata/@r:id)");
    EXPECT_EQ(run.target().ReadPart(run.RelTarget(kNumbering, rel)), BluePng());
    // Picture bullets stay ahead of every list definition.
    EXPECT_EQ(run.Select(kNumbering, "//w:abstractNum/following-sibling::w:numPicBullet").size(),
              0u);
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// The target has no styles part but names Quote and Emph in its body and Footer in its footer, so
// the styles part it gains must define all three.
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

    // Quote comes from the master once, without a second default definition.
    EXPECT_EQ(run.Select(kStyles, "//w:style[@w:styleId='Quote']").size(), 1u);
    // Emph is used through rStyle, so its created definition is a character style.
    EXPECT_EQ(run.Value(kStyles, "string(//w:style[@w:styleId='Emph']/@w:type)"), "character");
    // Footer is used only in the footer part, so that part's style references are covered too.
    EXPECT_EQ(run.Value(kStyles, "string(//w:style[@w:styleId='Footer']/@w:type)"), "paragraph");
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// The target keeps its own styles part: Lead is added, but the Quote the target names is not,
// giving exactly Body and Lead.
TEST(ImportStyles, TargetsOwnStylesPartIsLeftAsItIs) {
    ImportRun run(
        DocxBuilder(StyledParagraph("Lead", "m")).Styles(ParagraphStyle("Lead", "Lead")),
        DocxBuilder(StyledParagraph("Quote", "q")).Styles(ParagraphStyle("Body", "Body")));
    EXPECT_EQ(run.Select(kStyles, "//w:style").size(), 2u);
}

TEST(ImportStyles, CopiedListLevelComesInSchemaOrder) {
    // The level's children are out of order, with lvlText ahead of start and numFmt.
    const char* misordered =
        R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:lvlText w:val="%1."/>)"
        R"(<w:start w:val="1"/><w:numFmt w:val="decimal"/></w:lvl></w:abstractNum>)"
        R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";
    // The target has no numbering, so the first w:lvl below is the copied one.
    ImportRun run(DocxBuilder(ListParagraph("1")).Numbering(misordered), DocxBuilder());
    std::string order;
    for (pugi::xml_node child : run.Select(kNumbering, "//w:lvl").first().node().children())
        order += std::string(child.name()) + " ";
    // The copy must list start, numFmt and lvlText in that order.
    EXPECT_EQ(order, "w:start w:numFmt w:lvlText ");
    EXPECT_EQ(run.SaveAndValidate(), "");
}

}  // namespace
}  // namespace tessary::test
