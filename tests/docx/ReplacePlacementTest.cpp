// Replacing a text by the master through the automation interface: the hard shapes of a
// placeholder, each result read back paragraph by paragraph and checked by the OOXML
// validator.

#include <gtest/gtest.h>
#include <memory>

#include "docx/DocxBuilder.h"
#include "docx/ReadBack.h"
#include "engine/Placement.h"
#include "engine/docx/DocxEngine.h"
#include "support/TestSupport.h"

namespace tessary::docx {
namespace {

namespace fs = std::filesystem;
using test::DocxBuilder;
using test::TempDir;
using test::TextParagraph;

std::string Cell(const std::string& content) {
    return "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol/></w:tblGrid><w:tr><w:tc>" + content +
           "</w:tc></w:tr></w:tbl>";
}

std::string TextBox(const std::string& content) {
    return "<w:p><w:r><w:pict><v:shape id=\"box\" style=\"width:100pt;height:40pt\"><v:textbox>"
           "<w:txbxContent>" +
           content + "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>";
}

// Every paragraph of the body in document order (those of tables and text boxes too), its
// own text with "|" between runs, one a line.
std::string ParagraphsOf(const fs::path& path) {
    return test::RunPythonOn(
        "import docx,sys\n"
        "W=\"{http://schemas.openxmlformats.org/wordprocessingml/2006/main}\"\n"
        "body=docx.Document(sys.argv[1]).element.body\n"
        "for p in body.iter(W+\"p\"):\n"
        " runs=[r for r in p.iter(W+\"r\") if next(r.iterancestors(W+\"p\"))is p]\n"
        " print(\"|\".join(\"\".join(t.text or \"\" for t in r.iter(W+\"t\") if "
        "next(t.iterancestors(W+\"p\")) is p) for r in runs if r.find(W+\"t\") is not None))",
        path);
}

struct ReplaceCase {
    const char* name;
    std::string body;
    const char* paragraphs;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

const std::string kBoldSplit =
    "<w:p><w:r><w:t xml:space=\"preserve\">Dear {{SI</w:t></w:r><w:r><w:rPr><w:b/></w:rPr>"
    "<w:t>GN</w:t></w:r><w:r><w:t xml:space=\"preserve\">}} here</w:t></w:r></w:p>";

const ReplaceCase kCases[] = {
    // Inside a paragraph it splits as "after" does; the runs around keep their formatting.
    {"AcrossRuns", TextParagraph("Before") + kBoldSplit,
     "Before\nDear |Master one\nMaster two| here\n"},
    {"WholeParagraph", TextParagraph("Before") + TextParagraph("{{SIGN}}") + TextParagraph("After"),
     "Before\nMaster one\nMaster two\nAfter\n"},
    {"InTableCell", Cell(TextParagraph("{{SIGN}}")) + TextParagraph("After"),
     "Master one\nMaster two\nAfter\n"},
    // The text box is a story of its own: its placeholder stays, the body's is replaced.
    {"TextBoxNotMatched", TextBox(TextParagraph("{{SIGN}}")) + TextParagraph("Body {{SIGN}}"),
     "\n{{SIGN}}\nBody |Master one\nMaster two\n"},
};

class ReplaceTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTest, PutsTheMasterInPlaceOfTheText) {
    TempDir dir;
    const fs::path target = dir.path() / "target.docx";
    const fs::path master = dir.path() / "master.docx";
    const fs::path out = dir.path() / "out.docx";
    DocxBuilder(GetParam().body).Write(target);
    DocxBuilder(TextParagraph("Master one") + TextParagraph("Master two")).Write(master);

    auto app = CreateDocxApplication();
    std::string path = target.string();
    auto document = app->GetDocuments()->Open(path);
    std::string answer = "{{sign}}";
    ASSERT_TRUE(PlaceAndInsert(*document, InsertionMode::ReplaceTextY, answer, master.string(),
                               RunStepDirectly));
    std::string outPath = out.string();
    document->SaveAs(outPath);
    app->Quit();

    EXPECT_EQ(ParagraphsOf(out), GetParam().paragraphs);
    test::ExpectValidResult(master, target, out);
}

INSTANTIATE_TEST_SUITE_P(DocxEngine, ReplaceTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessary::docx
