/*
 * Tests Load and the change handlers of WindowCommands through FormFixture, which pairs a scripted
 * window with a recording automation engine factory. Load fills the form from stored settings or
 * defaults, saves the chosen values back and records the sample snapshot. It also creates and
 * quits the engine once, and ends the program if the engine cannot be created. Each handler
 * failure becomes a report naming the handler and line, and start-up carries on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "form/FormFixture.h"
#include "form/StartUp.h"
#include "shell/Failure.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class StartUpTest : public ::testing::Test {
protected:
    test::TempDir program;
    test::FormFixture f{program.str()};
};

TEST_F(StartUpTest, FirstStartWithAnEmptyStore) {
    EXPECT_TRUE(f.commands->Load());
    const test::FakeForm& form = f.window.form;
    EXPECT_EQ(form.comboPosition, 0);
    EXPECT_EQ(form.comboText, "Insert at Beginning of Page 1 of Every Word File");
    EXPECT_EQ(form.text1, "");
    EXPECT_EQ(form.text2, GetDesktopFolder());
    EXPECT_EQ(form.text2.back(), kPathSeparator);
    EXPECT_EQ(form.caption, "Tessary");
    EXPECT_EQ(f.commands->ApplicationTitle(), "Tessary");
    EXPECT_EQ(form.columnHeader, " Word File(s)");
    EXPECT_EQ(form.columnWidth, 7000);
    EXPECT_EQ(form.comboItems, ModeCaptions());
    EXPECT_THAT(form.appliedSkins, IsEmpty());
    EXPECT_EQ(form.customPointer, "");
    EXPECT_THAT(f.window.messages.shown, IsEmpty());

    const test::MemorySettingsStore& store = f.window.settings;
    EXPECT_EQ(store.Value("Option"), "Insert at Beginning of Page 1 of Every Word File");
    EXPECT_EQ(store.Value("Text2"), GetDesktopFolder());
    EXPECT_TRUE(store.Has("Snapshot"));
    // Filename is not written at start-up; only Option, Text2 and the snapshot are.
    EXPECT_FALSE(store.Has("Filename"));
    EXPECT_THAT(f.Calls(), ElementsAre("create Word.Application()", "call Quit()",
                                       "release Word.Application()"));
}

TEST_F(StartUpTest, RestoresStoredInputsAndFindsTheOptionalFiles) {
    program.Write("x/o.cjs");
    program.Write("HAND-M.CUR");
    f.window.form.loadablePointers = {program.str() + "/HAND-M.CUR"};
    // Stored values are given under lower-case keys here. The caption matches the fourth mode,
    // position 3.
    f.window.settings.values = {{"option", "Insert after y text of Every Word File"},
                                {"filename", "/m.docx"},
                                {"text2", "/out/"}};
    f.commands->Load();
    EXPECT_EQ(f.window.form.comboPosition, 3);
    EXPECT_EQ(f.window.form.text1, "/m.docx");
    EXPECT_EQ(f.window.form.text2, "/out/");
    // A skin file is found in a subfolder of the program folder, and the hand cursor is used
    // because it is listed as loadable.
    EXPECT_THAT(f.window.form.appliedSkins, ElementsAre(program.str() + "/x/o.cjs"));
    EXPECT_EQ(f.window.form.customPointer, program.str() + "/HAND-M.CUR");

    test::FormFixture hand;
    hand.window.settings.values = {{"option", "no such caption"}};
    hand.commands->Load();
    // A stored caption that matches no mode leaves the combo with no selection, -1.
    EXPECT_EQ(hand.window.form.comboPosition, -1);
}

TEST_F(StartUpTest, WithoutAnEngineTheProgramEndsBeforeTheOutputFolder) {
    f.engines.SetCreationFails(true);
    EXPECT_FALSE(f.commands->Load());
    EXPECT_TRUE(f.window.form.ended);
    ASSERT_EQ(f.window.messages.shown.size(), 1u);
    EXPECT_THAT(f.window.messages.shown[0].text,
                ::testing::StartsWith("Error 842001. A normal instance of Word could not be "
                                      "created."));
    EXPECT_TRUE(f.window.settings.Has("Option"));
    // Option is saved before the engine check, while Text2 and the output folder come after it, so
    // they stay untouched.
    EXPECT_FALSE(f.window.settings.Has("Text2"));
    EXPECT_EQ(f.window.form.text2, "");
}

TEST_F(StartUpTest, AFailingSampleRecordIsReportedAtBothItsLinesAndStartUpGoesOn) {
    struct FailingSnapshotStore : test::MemorySettingsStore {
        void SaveSetting(const std::string& key, const std::string& value) override {
            if (key == "Snapshot") throw Failure("Permission denied", 70);
            MemorySettingsStore::SaveSetting(key, value);
        }
    } store;
    test::ScriptedWindow& w = f.window;
    automation::RecordingFactory engines;
    // A separate WindowCommands over the failing store, so the fixture's own commands are not
    // involved.
    WindowCommands commands(w.Ports(store), engines, program.str());
    EXPECT_TRUE(commands.Load());
    auto reports = w.messages.Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_THAT(reports[0].text, HasSubstr("in Quillfold2021/08/31.Form1.Form_Load at line 108"));
    EXPECT_THAT(reports[1].text, HasSubstr("in Quillfold2021/08/31.Form1.Form_Load at line 124"));
    EXPECT_EQ(w.form.caption, "Tessary");
}

TEST(SetApplicationTitleTest, DropsTrailingWordsToFortyCharacters) {
    EXPECT_EQ(SetApplicationTitle("Tessary"), "Tessary");
    // A one-word title is kept, but the 22-character title still loses its last word. The
    // 50-character one keeps its first seven words, 39 characters, so the result is not a plain
    // cut at forty.
    EXPECT_EQ(SetApplicationTitle("Tessary Batch Inserter"), "Tessary Batch");
    EXPECT_EQ(SetApplicationTitle("Alpha Beta Gamma Delta Epsilon Zeta Eta Theta Iota"),
              "Alpha Beta Gamma Delta Epsilon Zeta Eta");
}

TEST(ChangeHandlersTest, EveryChangeIsStoredAtOnce) {
    test::FormFixture f;
    f.commands->Load();
    // Clearing the writes made by Load leaves only those made by the handlers below.
    f.window.settings.writes.clear();
    f.window.form.SetText1("/m");
    f.window.form.SetText1("/ma");
    f.window.form.SetText1("");
    f.window.form.comboText = "Insert before y text of Every Word File";
    f.commands->ModeClicked();
    using Write = std::pair<std::string, std::string>;
    // Each edit, including the one that empties the box, is written immediately as its own
    // Filename value.
    EXPECT_THAT(
        f.window.settings.writes,
        ElementsAre(Write{"Filename", "/m"}, Write{"Filename", "/ma"}, Write{"Filename", ""},
                    Write{"Option", "Insert before y text of Every Word File"}));
}

TEST(ChangeHandlersTest, AFailingWriteIsReportedAtTheHandlerAndGoesNoFurther) {
    struct FailingStore : test::MemorySettingsStore {
        void SaveSetting(const std::string&, const std::string&) override {
            throw Failure("Registry is read-only", 75);
        }
    } store;
    test::ScriptedWindow w;
    automation::RecordingFactory engines;
    WindowCommands commands(w.Ports(store), engines, "");
    EXPECT_NO_THROW(commands.OutputFolderChanged());
    ASSERT_EQ(w.messages.Reports().size(), 1u);
    EXPECT_THAT(
        w.messages.Reports()[0].text,
        HasSubstr("Registry is read-only\r\nin Quillfold2021/08/31.Form1.Text2_Change at line 0"));
}

}  // namespace
}  // namespace tessary
