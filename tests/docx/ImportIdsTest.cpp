// Names and ids that stay unique across the result, and the markup the imported content
// needs declared.

#include <gtest/gtest.h>

#include "docx/ImportTestSupport.h"
#include "engine/docx/import/ImportIds.h"

namespace tessary::test {
namespace {

// Main part name used in every query below.
const char* kMain = "word/document.xml";

// rename returns the new name for a bookmark that must change and an empty string for one that
// stays.
TEST(ImportIds, FieldBookmarkReferencesAreRenamed) {
    auto rename = [](const std::string& name) {
        return name == "Total" ? std::string("Total_1") : "";
    };
    // Field names match without regard to case and with or without quotes, and spacing is kept as
    // written. Only exact bookmark names change, so Totals stays; HYPERLINK renames only its \l
    // target, not a quoted address; SEQ names a sequence, not a bookmark.
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {" REF Total \\h ", " REF Total_1 \\h "},
        {"PAGEREF  Total", "PAGEREF  Total_1"},
        {" noteref \"Total\" \\f", " noteref \"Total_1\" \\f"},
        {" REF Totals ", " REF Totals "},
        {" HYPERLINK \\l Total ", " HYPERLINK \\l Total_1 "},
        {" HYPERLINK \"Total\" ", " HYPERLINK \"Total\" "},
        {" SEQ Total ", " SEQ Total "},
    };
    // Streaming the code names the failing field in the report.
    for (const auto& c : cases)
        EXPECT_EQ(docx::import::RenameFieldBookmarks(c.code, rename), c.expected) << c.code;
}

// The target already has total (lower case) and _Toc100, so both master bookmarks are renamed even
// though one differs only in case; references by split field code, fldSimple and hyperlink anchor
// follow the new names.
TEST(ImportIds, BookmarkTheTargetHasIsRenamedWithItsReferences) {
    std::string master =
        R"(<w:p><w:bookmarkStart w:id="0" w:name="Total"/><w:r><w:t>42</w:t></w:r><w:bookmarkEnd w:id="0"/>)"
        R"(<w:bookmarkStart w:id="1" w:name="_Toc100"/><w:bookmarkEnd w:id="1"/></w:p>)"
        // Word often splits a field code over several runs.
        R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> REF </w:instrText></w:r>)"
        R"(<w:r><w:instrText>Tot</w:instrText></w:r><w:r><w:instrText xml:space="preserve">al \h </w:instrText></w:r>)"
        R"(<w:r><w:fldChar w:fldCharType="end"/></w:r><w:fldSimple w:instr=" PAGEREF _Toc100 "><w:r><w:t>1</w:t></w:r></w:fldSimple>)"
        R"(<w:hyperlink w:anchor="_Toc100"><w:r><w:t>go</w:t></w:r></w:hyperlink></w:p>)";
    std::string target =
        R"(<w:p><w:bookmarkStart w:id="4" w:name="total"/><w:bookmarkEnd w:id="4"/>)"
        R"(<w:bookmarkStart w:id="5" w:name="_Toc100"/><w:bookmarkEnd w:id="5"/></w:p>)";
    // The extra parentheses make the first argument an expression, so the line declares a variable
    // rather than a function.
    ImportRun run((DocxBuilder(master)), DocxBuilder(target));

    // The target's two bookmarks come first in document order, so indices 2 and 3 are the imported
    // ones.
    auto starts = run.Select(kMain, "//w:bookmarkStart");
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_STREQ(starts[2].node().attribute("w:name").value(), "Total_1");
    EXPECT_STREQ(starts[3].node().attribute("w:name").value(), "_Toc100_1");
    // The target uses ids 4 and 5, so the imported bookmarks take 6 and 7.
    EXPECT_STREQ(starts[2].node().attribute("w:id").value(), "6");
    EXPECT_STREQ(starts[3].node().attribute("w:id").value(), "7");
    // The bookmark end is renumbered together with its start, leaving exactly one end with id 6.
    EXPECT_EQ(run.Select(kMain, "//w:bookmarkEnd[@w:id='6']").size(), 1u);
    auto code = run.Select(kMain, "//w:instrText");
    // The three instrText runs survive as three, and their joined text carries the new name even
    // though it was split as Tot and al.
    ASSERT_EQ(code.size(), 3u);
    EXPECT_EQ(std::string(code[0].node().text().get()) + code[1].node().text().get() +
                  code[2].node().text().get(),
              " REF Total_1 \\h ");
    EXPECT_EQ(run.Value(kMain, "string(//w:fldSimple/@w:instr)"), " PAGEREF _Toc100_1 ");
    EXPECT_EQ(run.Value(kMain, "string(//w:hyperlink/@w:anchor)"), "_Toc100_1");
    // An empty string from SaveAndValidate means the validator found nothing.
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// _GoBack (id 4) has a start but no end and id 7 an end but no start; both lone halves go, while
// the complete Kept pair stays.
TEST(ImportIds, HalvesOfBrokenBookmarksAreDropped) {
    std::string master =
        R"(<w:p><w:bookmarkStart w:id="4" w:name="_GoBack"/><w:r><w:t>a</w:t></w:r>)"
        R"(<w:bookmarkStart w:id="5" w:name="Kept"/><w:bookmarkEnd w:id="5"/></w:p>)"
        R"(<w:p><w:bookmarkEnd w:id="7"/><w:r><w:t>b</w:t></w:r></w:p>)";
    ImportRun run((DocxBuilder(master)), DocxBuilder());
    EXPECT_EQ(run.Select(kMain, "//w:bookmarkStart").size(), 1u);
    EXPECT_EQ(run.Select(kMain, "//w:bookmarkEnd").size(), 1u);
    EXPECT_EQ(run.Value(kMain, "string(//w:bookmarkStart/@w:name)"), "Kept");
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// The control and its paragraph id appear in both master and target, so the imported copies clash
// and get new ids; the master's other paragraph id 0000000B clashes with nothing and stays as
// written.
TEST(ImportIds, ParagraphAndContentControlIdsThatClashAreRenewed) {
    std::string control =
        R"(<w:sdt><w:sdtPr><w:id w:val="-12"/></w:sdtPr><w:sdtContent><w:p w14:paraId="0000000A" w14:textId="77777777"/></w:sdtContent></w:sdt>)";
    std::string fresh = R"(<w:p w14:paraId="0000000B" w14:textId="77777777"/>)";
    ImportRun run(DocxBuilder(control + fresh), DocxBuilder(control));

    auto paraIds = run.Select(kMain, "//w:p/@w14:paraId");
    // In document order: the target's paragraph, the master's clashing one, then the master's
    // fresh one.
    ASSERT_EQ(paraIds.size(), 3u);
    std::string renewed = paraIds[1].attribute().value();
    EXPECT_NE(renewed, "0000000A");
    // The renewed id is read as hexadecimal and must stay below 0x80000000.
    EXPECT_LT(std::stoul(renewed, nullptr, 16), 0x80000000UL);
    EXPECT_STREQ(paraIds[2].attribute().value(), "0000000B");
    auto sdtIds = run.Select(kMain, "//w:sdtPr/w:id/@w:val");
    ASSERT_EQ(sdtIds.size(), 2u);
    EXPECT_STRNE(sdtIds[0].attribute().value(), sdtIds[1].attribute().value());
}

// The target declares only w and r. The imported paragraph's w14 ids bring the w14 declaration and
// mc:Ignorable with them, w15 is not added because nothing uses it, and lastRenderedPageBreak is
// dropped.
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

// Prefixes used at or below node that no xmlns declaration in scope binds.
std::string UndeclaredPrefixes(pugi::xml_node node) {
    std::string undeclared;
    auto declared = [&](std::string_view prefix) {
        // A prefix is bound if node or any ancestor carries xmlns:prefix; unprefixed names and the
        // xml prefix always count as bound.
        for (pugi::xml_node scope = node; scope; scope = scope.parent())
            if (scope.attribute(("xmlns:" + std::string(prefix)).c_str())) return true;
        return prefix.empty() || prefix == "xml";
    };
    auto check = [&](std::string_view name) {
        auto colon = name.find(':');
        std::string_view prefix = colon == std::string_view::npos ? "" : name.substr(0, colon);
        // xmlns:... attributes are declarations themselves and are never reported.
        if (prefix != "xmlns" && !declared(prefix)) undeclared += std::string(name) + " ";
    };
    check(node.name());
    for (pugi::xml_attribute attr : node.attributes()) check(attr.name());
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) undeclared += UndeclaredPrefixes(child);
    return undeclared;
}

// Only the w and r bindings, so any newer markup in a part built with these must be declared by
// the import.
const char* kPlainNamespaces =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// A target part declaring only the w and r namespaces, related from the main part.
DocxBuilder& PlainPart(DocxBuilder& builder, const std::string& type, const std::string& root,
                       const std::string& children) {
    // For type "styles" this writes word/styles.xml with the styles content type and relates it
    // from the main part as rIdPlainstyles with relationship type styles.
    return builder
        .Part("word/" + type + ".xml",
              "application/vnd.openxmlformats-officedocument.wordprocessingml." + type + "+xml",
              "<" + root + kPlainNamespaces + ">" + children + "</" + root + ">")
        .MainRel("rIdPlain" + type, type, type + ".xml");
}

// Definitions copied into the target's own numbering and styles parts bring the newer markup
// they carry; the parts stay well-formed and the markup stays ignorable.
TEST(ImportIds, DefinitionsCopiedIntoPlainPartsDeclareTheirMarkup) {
    // The paragraph pulls in the Fancy style, which carries w14 markup, and list 1, whose abstract
    // definition carries a w15 attribute; the target's own styles and numbering parts declare
    // neither.
    DocxBuilder master(R"(<w:p><w:pPr><w:pStyle w:val="Fancy"/><w:numPr><w:ilvl w:val="0"/>)"
                       R"(<w:numId w:val="1"/></w:numPr></w:pPr></w:p>)");
    master
        .Styles(R"(<w:style w:type="paragraph" w:styleId="Fancy"><w:name w:val="Fancy"/>)"
                R"(<w:rPr><w14:ligatures w14:val="standard"/></w:rPr></w:style>)")
        .Numbering(R"(<w:abstractNum w:abstractNumId="0" w15:restartNumberingAfterBreak="0">)"
                   R"(<w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/></w:lvl></w:abstractNum>)"
                   R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)");
    DocxBuilder target;
    target.DocumentAttributes(kPlainNamespaces);
    PlainPart(target, "styles", "w:styles", "");
    PlainPart(target, "numbering", "w:numbering", "");
    ImportRun run(master, target);

    struct Case {
        const char* part;
        const char* prefix;
    } cases[] = {{"word/numbering.xml", "w15"}, {"word/styles.xml", "w14"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        pugi::xml_node root = run.Root(c.part);
        // No prefix may remain undeclared, the used one must be declared on the root, and
        // Ignorable must list exactly that prefix.
        EXPECT_EQ(UndeclaredPrefixes(root), "");
        EXPECT_TRUE(root.attribute(("xmlns:" + std::string(c.prefix)).c_str()));
        EXPECT_STREQ(root.attribute("mc:Ignorable").value(), c.prefix);
    }
    EXPECT_EQ(UndeclaredPrefixes(run.Root(kMain)), "");
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// A target naming the compatibility namespace with another prefix keeps one Ignorable
// attribute, extended under that prefix.
// The target's own prefix for the compatibility namespace is read as the usual one.
TEST(ImportIds, IgnorableIsExtendedOnceWhateverPrefixTheTargetGivesIt) {
    // The target binds the compatibility namespace to ve and already marks mv ignorable.
    std::string attributes =
        std::string(kPlainNamespaces) +
        R"( xmlns:ve="http://schemas.openxmlformats.org/markup-compatibility/2006")"
        R"( xmlns:mv="urn:schemas-microsoft-com:mac:vml" ve:Ignorable="mv")";
    ImportRun run(DocxBuilder(R"(<w:p w14:paraId="00000001"/>)"),
                  DocxBuilder().DocumentAttributes(attributes));

    pugi::xml_node root = run.Root(kMain);
    // The one Ignorable attribute, now under mc, keeps mv first and appends w14; the ve
    // declaration and attribute are gone, leaving no second copy.
    EXPECT_STREQ(root.attribute("mc:Ignorable").value(), "mv w14");
    EXPECT_FALSE(root.attribute("ve:Ignorable"));
    EXPECT_FALSE(root.attribute("xmlns:ve"));
    EXPECT_EQ(UndeclaredPrefixes(root), "");
}

}  // namespace
}  // namespace tessary::test
