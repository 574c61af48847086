// Saved results number footnotes and endnotes in the order of their references, so that a
// reader pairing the n-th reference with the n-th note by ascending id shows the right text.

#include <algorithm>
#include <gtest/gtest.h>

#include "docx/DocxBuilder.h"
#include "engine/Placement.h"
#include "engine/docx/DocxEngine.h"
#include "engine/docx/NoteOrder.h"
#include "engine/docx/package/Package.h"
#include "support/TestSupport.h"

namespace tessary::docx {
namespace {

namespace fs = std::filesystem;
using test::DocxBuilder;
using test::TempDir;

// One normal note of the given kind (footnote or endnote) with a single paragraph of text.
std::string Note(const std::string& kind, int id, const std::string& text) {
    return "<w:" + kind + " w:id=\"" + std::to_string(id) + "\"><w:p><w:r><w:t>" + text +
           "</w:t></w:r></w:p></w:" + kind + ">";
}

// A zero footnote or endnote id adds no reference of that kind.
std::string Paragraph(const std::string& text, int footnote, int endnote) {
    std::string xml = "<w:p><w:r><w:t>" + text + "</w:t></w:r>";
    if (footnote)
        xml += "<w:r><w:footnoteReference w:id=\"" + std::to_string(footnote) + "\"/></w:r>";
    if (endnote) xml += "<w:r><w:endnoteReference w:id=\"" + std::to_string(endnote) + "\"/></w:r>";
    return xml + "</w:p>";
}

// Footnote 1 is used by no reference and comes first; the others follow the text.
DocxBuilder Target() {
    // References in text order point at footnotes 2, 3, 4 and endnotes 1, 2, so footnote 1 has no
    // reference.
    return DocxBuilder(Paragraph("Alpha", 2, 1) + Paragraph("Beta", 3, 2) +
                       Paragraph("Gamma", 4, 0))
        .Footnotes(test::NoteSeparators("footnote") + Note("footnote", 1, "unused") +
                   Note("footnote", 2, "alpha") + Note("footnote", 3, "beta") +
                   Note("footnote", 4, "gamma"))
        .Endnotes(test::NoteSeparators("endnote") + Note("endnote", 1, "alpha end") +
                  Note("endnote", 2, "beta end"));
}

DocxBuilder Master() {
    return DocxBuilder(Paragraph("Master", 1, 1) + "<w:p/>")
        .Footnotes(test::NoteSeparators("footnote") + Note("footnote", 1, "master"))
        .Endnotes(test::NoteSeparators("endnote") + Note("endnote", 1, "master end"));
}

// One insertion mode, with the note texts expected in the saved notes parts after numbering.
struct NoteCase {
    const char* name;
    InsertionMode mode;
    const char* answer;
    // Listed in the order their ids should run, 1 upward.
    std::vector<std::string> footnotes;  // by reference, then the unused one
    std::vector<std::string> endnotes;
};

// In AfterText the master lands after Beta's paragraph, so its footnote becomes the second
// referenced note: alpha, master, beta, gamma, with the unreferenced note last.
const NoteCase kCases[] = {
    {"Start",
     InsertionMode::StartOfFirstPage,
     "",
     {"master", "alpha", "beta", "gamma", "unused"},
     {"master end", "alpha end", "beta end"}},
    {"End",
     InsertionMode::EndOfLastPage,
     "",
     {"alpha", "beta", "gamma", "master", "unused"},
     {"alpha end", "beta end", "master end"}},
    {"AfterText",
     InsertionMode::AfterTextY,
     "Beta",
     {"alpha", "master", "beta", "gamma", "unused"},
     {"alpha end", "master end", "beta end"}},
};

// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const NoteCase& c, std::ostream* out) { *out << c.name; }

// The ids of the references in document order.
std::vector<std::string> ReferenceIds(const pugi::xml_document& main, const std::string& kind) {
    std::vector<std::string> ids;
    // pugixml matches the w: prefix literally, which works because the parts are written with that
    // prefix.
    for (pugi::xpath_node hit : main.select_nodes(("//w:" + kind + "Reference/@w:id").c_str()))
        ids.emplace_back(hit.attribute().value());
    return ids;
}

// The normal notes' ids and texts as the notes part holds them.
std::vector<std::pair<std::string, std::string>> Notes(const pugi::xml_document& part,
                                                       const std::string& kind) {
    std::vector<std::pair<std::string, std::string>> notes;
    // Notes carrying a type attribute are the separators, which the comparison leaves out.
    for (pugi::xpath_node hit : part.select_nodes(("//w:" + kind + "[not(@w:type)]").c_str()))
        notes.emplace_back(hit.node().attribute("w:id").value(),
                           pugi::xpath_query("string(.)").evaluate_string(hit.node()));
    return notes;
}

class NoteOrderTest : public testing::TestWithParam<NoteCase> {};

TEST_P(NoteOrderTest, NotesFollowTheirReferencesWithTheUnusedOnesLast) {
    TempDir dir;
    const fs::path target = dir.path() / "target.docx";
    const fs::path master = dir.path() / "master.docx";
    const fs::path out = dir.path() / "out.docx";
    Target().Write(target);
    Master().Write(master);
    auto app = CreateDocxApplication();
    std::string path = target.string();
    auto document = app->GetDocuments()->Open(path);
    std::string answer = GetParam().answer;
    // ASSERT stops the test before SaveAs when nothing was placed.
    ASSERT_TRUE(
        PlaceAndInsert(*document, GetParam().mode, answer, master.string(), RunStepDirectly));
    std::string outPath = out.string();
    document->SaveAs(outPath);
    app->Quit();

    // Reads back the saved file, so the checks see the numbering as written and not the in-memory
    // state.
    auto result = Package::Open(out.string());
    const pugi::xml_document& main = result->Xml(result->MainPartName());
    for (const auto& [kind, expected] : {std::pair{std::string("footnote"), GetParam().footnotes},
                                         std::pair{std::string("endnote"), GetParam().endnotes}}) {
        SCOPED_TRACE(kind);
        const auto notes = Notes(result->Xml("word/" + kind + "s.xml"), kind);
        ASSERT_EQ(notes.size(), expected.size());
        const auto references = ReferenceIds(main, kind);
        // Every expected note but the unused one has a reference; in Start that is 5 footnotes
        // minus 1, giving 4 references.
        EXPECT_EQ(references.size(),
                  expected.size() - std::count(expected.begin(), expected.end(), "unused"));
        // For Start, notes[0] must be id "1" with text "master", and references[0] must also be
        // "1".
        for (std::size_t index = 0; index < notes.size(); ++index) {
            // Ids from 1 in the part's order, the n-th reference to the n-th note.
            EXPECT_EQ(notes[index].first, std::to_string(index + 1));
            EXPECT_EQ(notes[index].second, expected[index]);
            // The unused note sits past the last reference, so there is nothing to pair it with.
            if (index < references.size()) {
                EXPECT_EQ(references[index], notes[index].first);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DocxEngine, NoteOrderTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Separators that older documents number 0 and 1 keep their ids; numbering starts above them.
// A part already in order is written back as it was.
TEST(NoteOrder, NumbersAboveTheSeparatorsAndLeavesOrderedPartsAlone) {
    TempDir dir;
    const std::string separators =
        R"(<w:footnote w:type="separator" w:id="0"><w:p/></w:footnote>)"
        R"(<w:footnote w:type="continuationSeparator" w:id="1"><w:p/></w:footnote>)";
    DocxBuilder(Paragraph("Alpha", 3, 0) + Paragraph("Beta", 2, 1))
        .Footnotes(separators + Note("footnote", 2, "beta") + Note("footnote", 3, "alpha"))
        .Endnotes(test::NoteSeparators("endnote") + Note("endnote", 1, "beta end"))
        .Write(dir.path() / "doc.docx");
    auto package = Package::Open((dir.path() / "doc.docx").string());
    // The bytes before numbering; the endnotes part already follows its reference and must come
    // back identical.
    const std::string endnotes = package->ReadPart("word/endnotes.xml");
    // Renumbers the package in memory; nothing is saved here.
    NumberNotesInReferenceOrder(*package);

    const auto& main = package->Xml(package->MainPartName());
    EXPECT_EQ(ReferenceIds(main, "footnote"), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(Notes(package->Xml("word/footnotes.xml"), "footnote"),
              (std::vector<std::pair<std::string, std::string>>{{"2", "alpha"}, {"3", "beta"}}));
    // The continuation separator keeps its id 1, so numbering did not touch typed notes.
    EXPECT_EQ(pugi::xpath_query("string(//w:footnote[@w:type='continuationSeparator']/@w:id)")
                  .evaluate_string(package->Xml("word/footnotes.xml")),
              "1");
    EXPECT_EQ(package->ReadPart("word/endnotes.xml"), endnotes);
}

}  // namespace
}  // namespace tessary::docx
