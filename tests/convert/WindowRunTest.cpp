// The window's run with the built-in engine behind LibreOffice: a .doc master into .doc and
// .docx targets, as "Start Inserting" does it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "convert/OfficeFixtures.h"
#include "engine/convert/ConvertingEngine.h"
#include "engine/docx/DocxEngine.h"
#include "form/FormFixture.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;
using test::OfficeFixtures;

// Runs StartInserting with master.doc as the master and a .doc and a .docx copy of the target in
// the list. It then checks that "Done." is the only message, that the .doc result is still in the
// legacy format, and that both results read as the master's two paragraphs followed by the
// target's three.
TEST(WindowRun, ALegacyMasterGoesIntoLegacyAndDocxTargets) {
    auto& fixtures = OfficeFixtures::Get();
    test::TempDir dir;
    const fs::path out = dir.MakeDir("out");
    fs::copy_file(fixtures.Target("doc"), dir.path() / "letter.doc");
    fs::copy_file(fixtures.Target("docx"), dir.path() / "report.docx");
    test::FormFixture f;
    // The docx application is wrapped in the converting engine, which is what lets the .doc master
    // and .doc target be handled.
    auto factory =
        automation::MakeBuiltinFactory(convert::MakeConvertingEngine(&docx::CreateDocxApplication));
    WindowCommands commands(f.window.Ports(), *factory, "");
    f.window.form.text1 = fixtures.Master("doc").string();
    // Results land in out under each target's own file name, where the checks below look for them.
    f.window.form.text2 = out.string() + "/";
    f.window.form.comboPosition = 0;  // start of page 1
    f.window.list.Append((dir.path() / "letter.doc").string());
    f.window.list.Append((dir.path() / "report.docx").string());

    commands.StartInserting();

    EXPECT_THAT(f.window.messages.Texts(), ::testing::ElementsAre("Done."));
    ASSERT_EQ(convert::SniffForeignFormat((out / "letter.doc").string()),
              convert::ForeignFormat::LegacyWord);
    const std::string expected =
        "Master one\nMaster two\nPage one\nPage two with Anchor\nPage three\n";
    // The .doc result is turned back into .docx first, because Paragraphs reads only .docx
    // packages.
    EXPECT_EQ(fixtures.Paragraphs(
                  {fixtures.ToDocx(out / "letter.doc", convert::ForeignFormat::LegacyWord),
                   out / "report.docx"}),
              (std::vector<std::string>{expected, expected}));
}

}  // namespace
}  // namespace tessary
