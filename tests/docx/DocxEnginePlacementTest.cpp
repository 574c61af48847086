// Each of the five placements end to end through the automation interface, the result read
// back by an independent reader (python-docx) and checked by the OOXML validator.

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

#include "docx/DocxBuilder.h"
#include "engine/Placement.h"
#include "engine/docx/DocxEngine.h"
#include "support/TestSupport.h"

namespace tessary::docx {
namespace {

namespace fs = std::filesystem;
using test::DocxBuilder;
using test::TempDir;

std::string Para(const std::string& text, bool pageBreakAfter = false) {
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>" +
           (pageBreakAfter ? "<w:r><w:br w:type=\"page\"/></w:r>" : "") + "</w:p>";
}

std::string RunCommand(const std::string& command, int& status) {
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> chunk{};
    while (std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) {
        out.append(chunk.data(), read);
    }
    status = pclose(pipe.release());
    return out;
}

// The paragraphs' texts as python-docx reads them, one a line.
std::string ParagraphsOf(const fs::path& path) {
    int status = 0;
    const std::string out = RunCommand(
        "/usr/bin/python3 -c 'import docx,sys\nfor p in docx.Document(sys.argv[1]).paragraphs: "
        "print(p.text.replace(\"\\n\", \"\"))' '" +
            path.string() + "' 2>&1",
        status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

struct Placement {
    const char* name;
    InsertionMode mode;
    const char* answer;
    const char* paragraphs;
};

const Placement kPlacements[] = {
    {"StartOfFirstPage", InsertionMode::StartOfFirstPage, "",
     "Master one\nMaster two\nPage one\nPage two with Anchor\nPage three\n"},
    {"EndOfLastPage", InsertionMode::EndOfLastPage, "",
     "Page one\nPage two with Anchor\nPage three\nMaster one\nMaster two\n"},
    {"StartOfPageX", InsertionMode::StartOfPageX, " 2 ",
     "Page one\nMaster one\nMaster two\nPage two with Anchor\nPage three\n"},
    {"AfterTextY", InsertionMode::AfterTextY, "anchor",
     "Page one\nPage two with AnchorMaster one\nMaster two\nPage three\n"},
    {"BeforeTextY", InsertionMode::BeforeTextY, "anchor",
     "Page one\nPage two with Master one\nMaster twoAnchor\nPage three\n"},
};

class PlacementTest : public testing::TestWithParam<Placement> {};

TEST_P(PlacementTest, InsertsTheMasterWhereTheModeSays) {
    TempDir dir;
    const fs::path target = dir.path() / "target.docx";
    const fs::path master = dir.path() / "master.docx";
    const fs::path out = dir.path() / "out" / "target.docx";
    fs::create_directory(out.parent_path());
    DocxBuilder(Para("Page one", true) + Para("Page two with Anchor", true) + Para("Page three"))
        .Write(target);
    DocxBuilder(Para("Master one") + Para("Master two")).Write(master);

    auto app = CreateDocxApplication();
    ASSERT_EQ(app->CheckInsertable(master.string()), std::nullopt);
    std::string path = target.string();
    auto document = app->GetDocuments()->Open(path);
    std::string answer = GetParam().answer;
    EXPECT_TRUE(
        PlaceAndInsert(*document, GetParam().mode, answer, master.string(), RunStepDirectly));
    std::string outPath = out.string();
    document->SaveAs(outPath);
    app->Quit();

    EXPECT_EQ(ParagraphsOf(out), GetParam().paragraphs);
    int status = 0;
    const std::string report = RunCommand(
        (test::SharedDir() / "tools" / "ooxml-validate").string() + " --baseline '" +
            target.string() + "' '" + out.string() + "' --master '" + master.string() + "' 2>&1",
        status);
    EXPECT_EQ(status, 0) << report;
}

INSTANTIATE_TEST_SUITE_P(DocxEngine, PlacementTest, testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessary::docx
