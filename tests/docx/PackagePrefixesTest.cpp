// Parts that bind the OOXML namespaces to other prefixes than Word's (as other tools write
// them) are read by namespace, in the target and in the master, and the result is valid.

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "docx/DocxBuilder.h"
#include "engine/Placement.h"
#include "engine/docx/DocxEngine.h"
#include "engine/docx/package/Package.h"
#include "engine/docx/package/PackagePrefixes.h"
#include "support/TestSupport.h"

namespace tessary::docx {
namespace {

namespace fs = std::filesystem;
using test::DocxBuilder;
using test::TempDir;

// The WordprocessingML namespace, which the rewrites below bind to other prefixes or make the
// default.
const char* kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// text with every match of pattern replaced by replace(match).
template <class Replace>
std::string ReplaceEach(const std::string& text, const std::regex& pattern, Replace replace) {
    std::string out;
    auto last = text.cbegin();
    // Text between matches is copied unchanged and each match is replaced; last marks the end of
    // the previous match, so the tail after the final match is appended after the loop. For
    // example, pattern "a" replaced by "b" turns "xay" into "xby".
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        out += replace(*it);
        last = (*it)[0].second;
    }
    out.append(last, text.cend());
    return out;
}

// Relationship parts and the content-types part use the OPC namespaces, not Word's, so each
// rewrite treats them on their own.
bool IsPackagePart(const std::string& part) {
    return part.ends_with(".rels") || part == "[Content_Types].xml";
}

// The package parts' default namespace under a prefix of their own.
std::string PrefixPackagePart(const std::string& xml, const std::string& prefix) {
    // Matches only unprefixed tag names, as in "<Relationship " or "</Types>"; prefixed names hold
    // a ':' after the letters and "<?xml" starts with '?', so neither matches.
    static const std::regex element("<(/?)([A-Za-z]+)([ />])");
    std::string out = ReplaceEach(xml, element, [&](const std::smatch& m) {
        return "<" + m[1].str() + prefix + ":" + m[2].str() + m[3].str();
    });
    // The default declaration becomes a declaration of the same prefix, so the names just prefixed
    // stay in their namespace.
    return std::regex_replace(out, std::regex("xmlns=\""), "xmlns:" + prefix + "=\"");
}

// As a serializer that names prefixes itself writes it: ns0, ns1... for every namespace.
std::string NumberedPrefixes(const std::string& part, const std::string& xml) {
    // Package parts get the single prefix ns0; the prefixes in document parts are numbered from
    // ns1.
    if (IsPackagePart(part)) return PrefixPackagePart(xml, "ns0");
    std::map<std::string, std::string> renamed;
    // Maps each prefix to ns1, ns2 and so on in the order it is first seen, and returns the same
    // name when it is seen again. For example, w, then w14, then w give ns1, ns2, ns1. The
    // reserved xml and xmlns prefixes are kept, so xml:space and the new xmlns:nsN attributes pass
    // through unchanged.
    auto rename = [&](const std::string& prefix) {
        if (prefix == "xml" || prefix == "xmlns") return prefix;
        // The new name is built before try_emplace runs, so its number is the map size before
        // insertion plus one; for a prefix already present it is discarded.
        auto [it, added] = renamed.try_emplace(prefix, "ns" + std::to_string(renamed.size() + 1));
        return it->second;
    };
    // Declarations are renamed first, so the numbers follow declaration order. Element and
    // attribute names follow. Ignorable and Requires values are also renamed, because they list
    // prefixes and must still name declared ones.
    static const std::regex declaration("xmlns:([\\w.-]+)=");
    static const std::regex element("<(/?)([A-Za-z][\\w.-]*):");
    // The attribute name must follow whitespace and be followed by its local name and '='. This
    // keeps element names and text out of the match.
    static const std::regex attribute("(\\s)([A-Za-z][\\w.-]*):([\\w.-]+=)");
    static const std::regex prefixList("(Ignorable|Requires)=\"([^\"]*)\"");
    std::string out = ReplaceEach(xml, declaration, [&](const std::smatch& m) {
        return "xmlns:" + rename(m[1].str()) + "=";
    });
    out = ReplaceEach(out, element, [&](const std::smatch& m) {
        return "<" + m[1].str() + rename(m[2].str()) + ":";
    });
    out = ReplaceEach(out, attribute, [&](const std::smatch& m) {
        return m[1].str() + rename(m[2].str()) + ":" + m[3].str();
    });
    return ReplaceEach(out, prefixList, [&](const std::smatch& m) {
        std::istringstream tokens(m[2].str());
        std::string list;
        // Tokens are split on whitespace and rejoined with single spaces. For example,
        // Ignorable="w14" becomes whatever name w14 was given.
        for (std::string token; tokens >> token;) list += (list.empty() ? "" : " ") + rename(token);
        return m[1].str() + "=\"" + list + "\"";
    });
}

// WordprocessingML as the default namespace: its elements unprefixed (attributes keep w:).
std::string DefaultWordNamespace(const std::string& part, const std::string& xml) {
    if (IsPackagePart(part)) return xml;
    // Only tags lose w:, as in "<w:p w:rsidR=" becoming "<p w:rsidR=". Attributes still need w, so
    // the default declaration is added beside xmlns:w rather than replacing it.
    std::string out = std::regex_replace(xml, std::regex("<(/?)w:"), "<$1");
    const std::string declaration = std::string("xmlns:w=\"") + kWordNs + "\"";
    return std::regex_replace(out, std::regex(declaration),
                              declaration + " xmlns=\"" + kWordNs + "\"");
}

// A second prefix for the same namespaces, used for about half of the names.
std::string TwoPrefixesForOneNamespace(const std::string& part, const std::string& xml) {
    if (IsPackagePart(part)) {
        // The root element stays unprefixed while Relationship and Override elements move to p. p
        // is then declared with the URI captured from the default declaration, so both name the
        // same namespace.
        std::string out =
            std::regex_replace(xml, std::regex("<(/?)(Relationship|Override)([ />])"), "<$1p:$2$3");
        return std::regex_replace(out, std::regex("xmlns=\"([^\"]*)\""),
                                  "xmlns=\"$1\" xmlns:p=\"$1\"");
    }
    const std::string declaration = std::string("xmlns:w=\"") + kWordNs + "\"";
    std::string out = std::regex_replace(xml, std::regex(declaration),
                                         declaration + " xmlns:x=\"" + kWordNs + "\"");
    // Names whose local part starts with a to m, after "<", "</" or whitespace, switch to x, which
    // is bound to the same URI. For example, w:body becomes x:body, while w:p and w:val keep w.
    // The match needs "w:" right after the whitespace, so the " xmlns:w=" declaration is left
    // alone.
    return std::regex_replace(out, std::regex("(</?|\\s)w:([a-m])"), "$1x:$2");
}

// Something of each part the engine reads or merges: a style, a list, a footnote, a comment,
// markup-compatibility prefixes.
DocxBuilder Document(const std::string& who) {
    // One paragraph carries a style named after who, list numId 1, comment id 0, footnote id 1 and
    // a w14 AlternateContent. Both documents use the same ids, and only the names and texts differ
    // by who. After the merge, the test can tell whose style, note and comment each paragraph
    // reaches.
    const std::string body =
        R"(<w:p w14:paraId="00000001" w14:textId="00000001"><w:pPr><w:pStyle w:val=")" + who +
        R"("/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr>)"
        R"(<w:commentRangeStart w:id="0"/><w:r><w:t>)" +
        who +
        R"( text</w:t></w:r><w:commentRangeEnd w:id="0"/>)"
        R"(<w:r><w:commentReference w:id="0"/></w:r><w:r><w:footnoteReference w:id="1"/></w:r>)"
        R"(<mc:AlternateContent><mc:Choice Requires="w14"><w:r><w:t>!</w:t></w:r></mc:Choice>)"
        R"(<mc:Fallback><w:r><w:t>!</w:t></w:r></mc:Fallback></mc:AlternateContent></w:p><w:p/>)";
    // The list is abstractNum 0 behind num 1 with level text "%1.", so both documents define the
    // same list.
    return DocxBuilder(body)
        .Styles(R"(<w:style w:type="paragraph" w:styleId=")" + who + R"("><w:name w:val=")" + who +
                R"( style"/></w:style>)")
        .Numbering(R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/>)"
                   R"(<w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl></w:abstractNum>)"
                   R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)")
        .Footnotes(test::NoteSeparators("footnote") + R"(<w:footnote w:id="1"><w:p><w:r><w:t>)" +
                   who + R"( note</w:t></w:r></w:p></w:footnote>)")
        .Comments(R"(<w:comment w:id="0" w:author="A" w:initials="A"><w:p><w:r><w:t>)" + who +
                  R"( comment</w:t></w:r></w:p></w:comment>)");
}

std::string Output(const std::string& command) {
    // pclose is the deleter, so the pipe is closed on return; fread returns 0 at end of output,
    // which ends the loop.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> chunk{};
    while (std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe.get()))
        out.append(chunk.data(), read);
    return out;
}

// What the paragraph holding text refers to, read back by namespace.
struct Merged {
    // The style name, the footnote's text, the comment's text and the list level's text reached
    // from one paragraph.
    std::string style, note, comment, list;
};

// pugixml XPath matches names by their written prefix, so these queries find elements only while
// the saved result uses Word's w: prefix.
Merged Read(Package& result, const std::string& text) {
    const pugi::xml_document& main = result.Xml(result.MainPartName());
    // Finds the paragraph by the exact text of one of its runs.
    const std::string p = "//w:p[w:r/w:t='" + text + "']";
    auto value = [](const pugi::xml_document& doc, const std::string& xpath) {
        // string() of an empty node-set is "", so a missing reference yields an empty field and a
        // failed comparison rather than an exception.
        return pugi::xpath_query(xpath.c_str()).evaluate_string(doc);
    };
    const std::string style = value(main, "string(" + p + "/w:pPr/w:pStyle/@w:val)");
    const std::string note = value(main, "string(" + p + "//w:footnoteReference/@w:id)");
    const std::string comment = value(main, "string(" + p + "//w:commentReference/@w:id)");
    const std::string num = value(main, "string(" + p + "/w:pPr/w:numPr/w:numId/@w:val)");
    // The list takes two lookups: numId leads to its abstractNumId, which leads to the level text.
    const std::string abstract =
        value(result.Xml("word/numbering.xml"),
              "string(//w:num[@w:numId='" + num + "']/w:abstractNumId/@w:val)");
    return {value(result.Xml("word/styles.xml"),
                  "string(//w:style[@w:styleId='" + style + "']/w:name/@w:val)"),
            value(result.Xml("word/footnotes.xml"), "string(//w:footnote[@w:id='" + note + "'])"),
            value(result.Xml("word/comments.xml"), "string(//w:comment[@w:id='" + comment + "'])"),
            value(result.Xml("word/numbering.xml"), "string(//w:abstractNum[@w:abstractNumId='" +
                                                        abstract + "']//w:lvlText/@w:val)")};
}

struct Form {
    const char* name;
    DocxBuilder::XmlRewrite rewrite;
    // Each form rewrites one of the two documents, so the merge always combines a rewritten
    // package with one in Word's own prefixes.
    bool inTarget;  // else in the master
};

// Each of the three rewrites appears once applied to the target and once to the master.
const Form kForms[] = {
    {"NumberedPrefixesInTarget", NumberedPrefixes, true},
    {"NumberedPrefixesInMaster", NumberedPrefixes, false},
    {"DefaultNamespaceInTarget", DefaultWordNamespace, true},
    {"DefaultNamespaceInMaster", DefaultWordNamespace, false},
    {"TwoPrefixesInTarget", TwoPrefixesForOneNamespace, true},
    {"TwoPrefixesInMaster", TwoPrefixesForOneNamespace, false},
};

// gtest prints the parameter by its name instead of its bytes.
void PrintTo(const Form& form, std::ostream* out) { *out << form.name; }

class PrefixFormTest : public testing::TestWithParam<Form> {};

TEST_P(PrefixFormTest, IsReadByNamespaceAndMergedIntoAValidResult) {
    TempDir dir;
    const fs::path target = dir.path() / "target.docx";
    const fs::path master = dir.path() / "master.docx";
    const fs::path out = dir.path() / "out.docx";
    DocxBuilder targetDocument = Document("Target");
    DocxBuilder masterDocument = Document("Master");
    (GetParam().inTarget ? targetDocument : masterDocument).RewriteXml(GetParam().rewrite);
    targetDocument.Write(target);
    masterDocument.Write(master);

    auto app = CreateDocxApplication();
    // nullopt is the check's answer when it finds nothing against inserting the master.
    ASSERT_EQ(app->CheckInsertable(master.string()), std::nullopt);
    std::string path = target.string();
    auto document = app->GetDocuments()->Open(path);
    std::string answer;
    ASSERT_TRUE(PlaceAndInsert(*document, InsertionMode::EndOfLastPage, answer, master.string(),
                               RunStepDirectly));
    std::string outPath = out.string();
    document->SaveAs(outPath);
    app->Quit();

    auto result = Package::Open(out.string());
    // Both paragraphs must still reach their own style, footnote and comment after the merge. Both
    // must also reach "%1.", since the two lists are alike.
    for (const std::string who : {"Target", "Master"}) {
        Merged merged = Read(*result, who + " text");
        EXPECT_EQ(merged.style, who + " style");
        EXPECT_EQ(merged.note, who + " note");
        EXPECT_EQ(merged.comment, who + " comment");
        EXPECT_EQ(merged.list, "%1.");
    }
    const fs::path validator = test::SharedDir() / "tools" / "ooxml-validate";
    // Without the validator, the test ends after the read-back checks.
    if (!fs::exists(validator)) return;
    const std::string report =
        Output(validator.string() + " --baseline --master '" + master.string() + "' '" +
               target.string() + "' '" + out.string() + "' 2>&1");
    // The validator's report must state " 0 problems"; the whole report is printed when it does
    // not.
    EXPECT_NE(report.find(" 0 problems"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(PackagePrefixes, PrefixFormTest, testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// The name, the input part and its expected serialization after UseCanonicalPrefixes.
struct Renaming {
    const char* name;
    const char* part;
    const char* read;  // "" when the part is left as it is
};

// These are macros rather than constants so that adjacent string literals concatenate them into
// the case texts.
#define W_NS "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
#define MC_NS "http://schemas.openxmlformats.org/markup-compatibility/2006"
#define W14_NS "http://schemas.microsoft.com/office/word/2010/wordml"

// The last case binds a and b to one namespace, so a:val and b:val both become w:val and only the
// first, "1", is kept. The prefix lists follow c and d to mc and w14.
const Renaming kRenamings[] = {
    {"WordsOwnPrefixesStay",
     R"(<w:body xmlns:w=")" W_NS R"(" xmlns:x="urn:x"><w:p x:a="1"/></w:body>)", ""},
    // A namespace the engine does not know keeps its default declaration and its names.
    {"DefaultNamespaceWithAnUnknownOneInside",
     R"(<body xmlns=")" W_NS R"("><p><ext xmlns="urn:x"><y/></ext></p></body>)",
     R"(<w:body xmlns:w=")" W_NS R"("><w:p><ext xmlns="urn:x"><y/></ext></w:p></w:body>)"},
    // "w" bound to another namespace inside: that one gets a prefix the part does not use.
    {"UsualPrefixTakenByAnotherNamespace",
     R"(<ns0:body xmlns:ns0=")" W_NS
     R"("><ns0:p><w:x xmlns:w="urn:x" w:a="1"/></ns0:p></ns0:body>)",
     R"(<w:body xmlns:w=")" W_NS R"("><w:p><ns1:x xmlns:ns1="urn:x" ns1:a="1"/></w:p></w:body>)"},
    // Prefix lists follow, and one attribute named under two prefixes stays once.
    {"PrefixListsAndDuplicateAttributes",
     R"(<a:body xmlns:a=")" W_NS R"(" xmlns:b=")" W_NS R"(" xmlns:c=")" MC_NS
     R"(" xmlns:d=")" W14_NS R"(" c:Ignorable="d"><c:AlternateContent><c:Choice Requires="d">)"
     R"(<a:p a:val="1" b:val="2"/></c:Choice></c:AlternateContent></a:body>)",
     R"(<w:body xmlns:w=")" W_NS R"(" xmlns:mc=")" MC_NS R"(" xmlns:w14=")" W14_NS
     R"(" mc:Ignorable="w14"><mc:AlternateContent><mc:Choice Requires="w14">)"
     R"(<w:p w:val="1"/></mc:Choice></mc:AlternateContent></w:body>)"},
};

void PrintTo(const Renaming& renaming, std::ostream* out) { *out << renaming.name; }

class RenamingTest : public testing::TestWithParam<Renaming> {};

TEST_P(RenamingTest, ReadsEachNamespaceUnderItsUsualPrefix) {
    pugi::xml_document doc;
    // The part is parsed from the case text; a parse failure ends the case.
    ASSERT_TRUE(doc.load_string(GetParam().part));
    const bool renamed = UseCanonicalPrefixes(doc);
    std::ostringstream out;
    // Raw output without a declaration makes the serialization comparable character by character
    // with the case text.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    // UseCanonicalPrefixes must report a change exactly when the case expects a rewritten text.
    EXPECT_EQ(renamed, *GetParam().read != '\0');
    EXPECT_EQ(out.str(), renamed ? GetParam().read : GetParam().part);
}

INSTANTIATE_TEST_SUITE_P(PackagePrefixes, RenamingTest, testing::ValuesIn(kRenamings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessary::docx
