// The built-in engine behind LibreOffice: each placement into .doc, .rtf and .odt targets with
// a .doc master, each result read back by converting it to .docx again; files LibreOffice
// cannot read, and a LibreOffice that dies during a batch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

#include "cli/CliRun.h"
#include "convert/OfficeFixtures.h"
#include "engine/Placement.h"
#include "engine/convert/ConvertingEngine.h"
#include "engine/docx/DocxEngine.h"
#include "support/PlacementCases.h"
#include "support/TestSupport.h"

namespace tessary::convert {
namespace {

namespace fs = std::filesystem;
using test::kEndOfLastPage;
using test::kFivePlacements;
using test::OfficeFixtures;
using test::PlacementCase;
using testing::HasSubstr;

// The built-in engine converting through the fixtures' LibreOffice (so that no test waits
// for one of its own to start).
std::unique_ptr<automation::Application> SharedConvertingEngine(ConversionSettings settings = {}) {
    // The shared_ptr's deleter does nothing, so the engine borrows the fixtures' Office and
    // destroying the engine does not end it.
    auto& fixtures = OfficeFixtures::Get();
    return MakeConvertingApplication(docx::CreateDocxApplication(),
                                     std::shared_ptr<Office>(&fixtures.office(), [](Office*) {}),
                                     std::move(settings));
}

void InsertAndSave(automation::Application& app, const fs::path& target,
                   const PlacementCase& placement, const fs::path& master, const fs::path& output) {
    std::string path = target.string();
    auto document = app.GetDocuments()->Open(path);
    std::string answer = placement.answer;
    // ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on after a
    // failed placement.
    ASSERT_TRUE(
        PlaceAndInsert(*document, placement.mode, answer, master.string(), RunStepDirectly));
    std::string saveTo = output.string();
    document->SaveAs(saveTo);
    document->Close();
}

TEST(ConvertedPlacement, EachPlacementInEachFormatWithALegacyMaster) {
    auto& fixtures = OfficeFixtures::Get();
    test::TempDir dir;
    auto app = SharedConvertingEngine();
    // std::nullopt means the engine accepts the .doc master as insertable.
    ASSERT_EQ(app->CheckInsertable(fixtures.Master("doc").string()), std::nullopt);
    std::vector<fs::path> readBacks;
    std::vector<std::string> names;
    // Outputs are made placement by placement and, within each, format by format, with readBacks
    // and names pushed in the same order.
    for (const PlacementCase& placement : kFivePlacements) {
        for (const test::TargetFormat& format : test::kForeignFormats) {
            std::string name = std::string(placement.name) + "." + format.name;
            fs::path output = dir.path() / name;
            InsertAndSave(*app, fixtures.Target(format.name), placement, fixtures.Master("doc"),
                          output);
            ASSERT_EQ(SniffForeignFormat(output.string()), format.format) << name;
            readBacks.push_back(fixtures.ToDocx(output, format.format));
            names.push_back(name);
        }
    }
    auto paragraphs = fixtures.Paragraphs(readBacks);
    ASSERT_EQ(paragraphs.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // i / number of formats maps a result back to its placement: with three formats, results
        // 3, 4 and 5 all belong to placement 1.
        EXPECT_EQ(paragraphs[i], kFivePlacements[i / std::size(test::kForeignFormats)].paragraphs)
            << names[i];
    }
}

// A legacy master is converted once, yet one changed on disk during the run is converted again.
TEST(ConvertedPlacement, ALegacyMasterChangedDuringTheRunIsConvertedAgain) {
    auto& fixtures = OfficeFixtures::Get();
    test::TempDir dir;
    auto app = SharedConvertingEngine();
    const fs::path master = dir.path() / "master.doc";
    fs::copy_file(fixtures.Master("doc"), master);
    // The first insert uses the fixture master; the master file is then overwritten with the .doc
    // target, and the second insert must bring in the target's paragraphs, so the changed file was
    // converted again rather than reused.
    InsertAndSave(*app, fixtures.Target("docx"), kEndOfLastPage, master, dir.path() / "a.docx");
    fs::copy_file(fixtures.Target("doc"), master, fs::copy_options::overwrite_existing);
    InsertAndSave(*app, fixtures.Target("docx"), kEndOfLastPage, master, dir.path() / "b.docx");
    auto paragraphs = fixtures.Paragraphs({dir.path() / "a.docx", dir.path() / "b.docx"});
    ASSERT_EQ(paragraphs.size(), 2U);
    EXPECT_THAT(paragraphs[0], HasSubstr("Page three\nMaster one\nMaster two\n"));
    EXPECT_THAT(paragraphs[1], HasSubstr("Page three\nPage one\n"));
}

TEST(ConvertedTargets, AFileLibreOfficeCannotReadIsReportedAndTheNextStillConverts) {
    auto& fixtures = OfficeFixtures::Get();
    test::TempDir dir;
    auto app = SharedConvertingEngine();
    std::string damaged = fixtures.Damaged().string();
    // Opening the damaged file must throw a Failure naming the file, its format and the likely
    // cause; the same engine must then still save an .rtf result.
    try {
        app->GetDocuments()->Open(damaged);
        ADD_FAILURE() << "the damaged file opened";
    } catch (const Failure& failure) {
        EXPECT_THAT(failure.description(), HasSubstr(damaged + " is a Word 97-2003 document"));
        EXPECT_THAT(failure.description(), HasSubstr("damaged or password-protected"));
    }
    InsertAndSave(*app, fixtures.Target("rtf"), kEndOfLastPage, fixtures.Master("docx"),
                  dir.path() / "next.rtf");
    EXPECT_EQ(SniffForeignFormat((dir.path() / "next.rtf").string()), ForeignFormat::Rtf);
}

TEST(ConvertedTargets, AKilledLibreOfficeFailsTheRemainingConversionsAndLosesNothing) {
    auto& fixtures = OfficeFixtures::Get();
    test::TempDir dir;
    // A private Office rather than the fixtures' one, so killing it cannot affect other tests.
    auto office = std::make_shared<Office>();
    auto app = MakeConvertingApplication(docx::CreateDocxApplication(), office, {});
    // With grouped saves the SaveAs calls are held until CommitSaves; first.doc still needs a
    // conversion then, while plain.docx does not.
    ASSERT_TRUE(app->GroupSaves());
    InsertAndSave(*app, fixtures.Target("doc"), kEndOfLastPage, fixtures.Master("docx"),
                  dir.path() / "first.doc");
    InsertAndSave(*app, fixtures.Target("docx"), kEndOfLastPage, fixtures.Master("docx"),
                  dir.path() / "plain.docx");

    office->KillForTest();

    std::string second = fixtures.Target("odt").string();
    try {
        app->GetDocuments()->Open(second);
        ADD_FAILURE() << "a conversion was made without LibreOffice";
    } catch (const Failure& failure) {
        EXPECT_THAT(failure.description(), HasSubstr(second + " is an OpenDocument text"));
        EXPECT_THAT(failure.description(), HasSubstr("LibreOffice stopped during the batch"));
    }
    // CommitSaves returns one pair of output path and error per save; an empty error means that
    // file was saved.
    auto committed = app->CommitSaves();
    std::map<std::string, std::string> errors(committed.begin(), committed.end());
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[(dir.path() / "plain.docx").string()], "");
    EXPECT_THAT(errors[(dir.path() / "first.doc").string()],
                HasSubstr("LibreOffice stopped during the batch"));
    // Only plain.docx reaches disk: the .doc save that failed after LibreOffice was killed leaves
    // no file behind.
    EXPECT_EQ(test::FileNames(dir.path()), std::vector<std::string>{"plain.docx"});
    app->Quit();
}

}  // namespace
}  // namespace tessary::convert
