/*
 * Drives whole insertion runs through FormFixture's WindowCommands and the recording engine, then
 * checks the recorded engine calls, messages, progress and pointer. Validation runs before any
 * engine is made. For each target in the list, the run opens the document and places the selection
 * according to comboPosition, prompting for a page or text when the mode needs one. It then
 * inserts the master, saves the result under the target's file name in the output folder, and
 * closes the document unsaved. The engine is quit and released once at the end. Failing steps
 * become reports tagged with a line number, and the target is then not saved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "form/FormFixture.h"
#include "form/InsertionRun.h"
#include "support/TestSupport.h"
#include "support/WordCalls.h"

namespace tessary {
namespace {

using test::EndOfLastPageCalls;
using test::FindCalls;
using test::InsertFileCall;
using test::JoinCalls;
using test::StartOfFirstPageCalls;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Prefix of every recorded call made on the active selection.
const std::string kSel = "call ActiveWindow.Selection.";
const std::string kCreate = "create Word.Application()";
// The run closes each document without saving (a result is saved through SaveAs) and quits
// the same way, so that Word never asks anything nobody would see.
const std::string kClose = "call Close(SaveChanges:I4=0)";
// Every run that created an engine ends with this quit followed by the release.
const std::string kQuit = "call Quit(SaveChanges:I4=0)";
const std::string kRelease = "release Word.Application()";

class InsertionRunTest : public ::testing::Test {
protected:
    // A real master file and an existing output folder make validation pass by default; mode 0
    // inserts at the start.
    void SetUp() override {
        master = dir.Write("master.docx").string();
        out = dir.MakeDir("out").string();
        f.window.form.text1 = master;
        f.window.form.text2 = out + "/";
        f.window.form.comboPosition = 0;
    }
    void Targets(std::vector<std::string> targets) { f.window.list.entries = std::move(targets); }
    void Start() { f.commands->StartInserting(); }
    std::string Open(const std::string& path) const {
        return "call Documents.Open(BSTR&=" + path + ")";
    }
    std::string Save(const std::string& name) const {
        return "call SaveAs(BSTR&=" + out + "/" + name + ")";
    }
    std::vector<std::string> Texts() const { return f.window.messages.Texts(); }
    // Reduces each report to the three characters after the 26-character marker, which are the
    // reported line number. Reports without the marker are kept whole.
    std::vector<std::string> ReportLines() const {
        std::vector<std::string> lines;
        for (const auto& report : f.window.messages.Reports()) {
            size_t at = report.text.find("PushButton2_Click at line ");
            lines.push_back(at == std::string::npos ? report.text : report.text.substr(at + 26, 3));
        }
        return lines;
    }

    test::TempDir dir;
    test::FormFixture f;
    std::string master;
    std::string out;
};

TEST_F(InsertionRunTest, CallsPerModeInTheirOrder) {
    struct Case {
        int position;
        std::vector<std::string> answers;
        std::vector<std::string> placement;
    };
    // Mode 2 passes the page answer untrimmed, as " 3 ". Mode -1 places nothing and inserts
    // nothing, yet the target is still opened, saved and closed.
    const std::vector<Case> cases = {
        {0, {}, JoinCalls({StartOfFirstPageCalls(), {InsertFileCall(master)}})},
        {1, {}, JoinCalls({EndOfLastPageCalls(), {InsertFileCall(master)}})},
        {2,
         {" 3 "},
         {kSel + "GoTo(What:I4=1, Which:I4=2, name:BSTR&= 3 )", kSel + "InsertBreak(Type:I4=7)",
          kSel + "MoveUp(Unit:I4=5, count:I2=1)", InsertFileCall(master)}},
        {3, {" y "}, {}},
        {4, {"y"}, {}},
        {-1, {}, {}},
    };
    for (const Case& c : cases) {
        // Cleared per case, so each expectation sees a single run's calls.
        f.engines.Recorder().Clear();
        f.window.form.comboPosition = c.position;
        for (const std::string& answer : c.answers) f.window.input.QueueAnswer(answer);
        Targets({"/in/a.doc"});
        Start();
        std::vector<std::string> placement = c.placement;
        // Modes 3 and 4 search for the answer, then move one character right (insert after the
        // text) or left (insert before it).
        if (c.position >= 3) {
            placement = FindCalls(c.answers[0]);
            placement.push_back(kSel + (c.position == 3 ? "MoveRight" : "MoveLeft") +
                                "(Unit:I4=1, count:I2=1)");
            placement.push_back(InsertFileCall(master));
        }
        std::vector<std::string> expected = {kCreate, Open("/in/a.doc")};
        expected.insert(expected.end(), placement.begin(), placement.end());
        expected.insert(expected.end(), {Save("a.doc"), kClose, kQuit, kRelease});
        EXPECT_THAT(f.Calls(), ElementsAreArray(expected)) << "position " << c.position;
    }
    EXPECT_THAT(f.window.messages.Reports(), IsEmpty());
}

TEST_F(InsertionRunTest, ProgressPointerAndDoneOverThreeTargets) {
    Targets({"/in/a.doc", "/in/b.doc", "/in/c.doc"});
    std::vector<int> pointersAtYield;
    f.window.pump.onYield = [&](int) { pointersAtYield.push_back(f.window.form.pointer); };
    Start();
    const auto& values = f.window.form.progressValues;
    // One progress value per target, set as it starts, (i + 1) / count * 100. With 3 targets that
    // gives 33.3, 66.7 and 100, then a reset to 0 with the text "Progress Bar".
    ASSERT_EQ(values.size(), 4u);
    EXPECT_DOUBLE_EQ(values[0], 100.0 / 3);
    EXPECT_DOUBLE_EQ(values[1], 200.0 / 3);
    EXPECT_DOUBLE_EQ(values[2], 100);
    EXPECT_EQ(values[3], 0);
    EXPECT_THAT(f.window.form.progressTexts, ElementsAre("Processing: a.doc", "Processing: b.doc",
                                                         "Processing: c.doc", "Progress Bar"));
    // Each of the three yields, one per target, sees the same busy pointer. The default pointer is
    // restored after the run.
    EXPECT_THAT(pointersAtYield, ElementsAre(11, 11, 11));
    EXPECT_EQ(f.window.pump.count, 3);
    EXPECT_EQ(f.window.form.pointer, kPointerDefault);
    ASSERT_EQ(f.window.messages.shown.size(), 1u);
    EXPECT_EQ(f.window.messages.shown[0].text, "Done.");
    EXPECT_EQ(f.window.messages.shown[0].title, "Tessary");
    EXPECT_EQ(f.window.messages.shown[0].icon, MessageIcon::None);
    EXPECT_FALSE(f.commands->RunInProgress());
}

TEST_F(InsertionRunTest, ValidationStopsAtTheFirstFailingCheck) {
    struct Case {
        std::vector<std::string> targets;
        std::string text2;
        std::string text1;
        std::string message;
    };
    // Checks run in order. An empty list wins even over a missing folder. The output folder must
    // then exist and be a folder, so an empty path or a file path fails. Only then is the master
    // checked for presence.
    const std::vector<Case> cases = {
        {{}, "/no/such/folder", "", "No files added."},
        {{"/a.doc"}, "/no/such/folder", "", "Folder does not exist. Please select another folder."},
        {{"/a.doc"}, "", master, "Folder does not exist. Please select another folder."},
        {{"/a.doc"}, master, master, "Folder does not exist. Please select another folder."},
        {{"/a.doc"}, out, "", "Please specify a valid MS Word file."},
        {{"/a.doc"}, out, master + ".missing", "Please specify a valid MS Word file."},
    };
    for (const Case& c : cases) {
        f.window.messages.shown.clear();
        Targets(c.targets);
        f.window.form.text2 = c.text2;
        f.window.form.text1 = c.text1;
        Start();
        EXPECT_THAT(Texts(), ElementsAre(c.message));
        EXPECT_FALSE(f.commands->RunInProgress());
    }
    // A failed check creates no engine and never asks whether one is running.
    EXPECT_EQ(f.engines.CreateAttempts(), 0);
    EXPECT_EQ(f.engines.RunningQueries(), 0);
}

TEST_F(InsertionRunTest, AMasterTheBuiltInEngineCannotReadIsRefusedUpFront) {
    // With the built-in engine, the master is offered to the engine before any target opens. A
    // refusal creates, quits and releases the engine without opening anything.
    f.engines.SetUsesWord(false);
    f.engines.Recorder().SetInsertableAnswer("a Word 97-2003 binary file");
    Targets({"/in/a.doc"});
    Start();
    // The window's own text first, then the engine's reason, as the batch command gives it.
    EXPECT_THAT(Texts(), ElementsAre("Please specify a valid MS Word file.\n"
                                     "a Word 97-2003 binary file"));
    EXPECT_THAT(f.Calls(), ElementsAre(kCreate, kQuit, kRelease));

    f.engines.Recorder().Clear();
    // With no refusal, the same run proceeds and inserts at the start through a break and HomeKey.
    f.engines.Recorder().SetInsertableAnswer(std::nullopt);
    Start();
    EXPECT_THAT(f.Calls(), ElementsAre(kCreate, Open("/in/a.doc"), kSel + "InsertBreak(Type:I4=7)",
                                       kSel + "HomeKey(Unit:I4=6)", InsertFileCall(master),
                                       Save("a.doc"), kClose, kQuit, kRelease));
}

TEST_F(InsertionRunTest, ARunningWordAsksAndOnlyYesGoesOn) {
    f.engines.SetWordRunning(true);
    Targets({"/in/a.doc"});
    // When an instance is already running, the run asks first. No stops it before any engine call.
    f.window.messages.QueueAnswer(MessageAnswer::No);
    Start();
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_THAT(Texts()[0], HasSubstr("Would you like to proceed anyway?"));
    EXPECT_THAT(f.Calls(), IsEmpty());

    f.window.messages.QueueAnswer(MessageAnswer::Yes);
    Start();
    EXPECT_EQ(Texts().back(), "Done.");
    EXPECT_EQ(f.engines.CreateAttempts(), 1);
}

TEST_F(InsertionRunTest, ASecondPressDuringTheRunDoesNothing) {
    Targets({"/in/a.doc", "/in/b.doc"});
    // A press during a yield is ignored: there is still only one creation attempt and one "Done.".
    f.window.pump.onYield = [&](int) {
        EXPECT_TRUE(f.commands->RunInProgress());
        f.commands->StartInserting();
    };
    Start();
    EXPECT_EQ(f.engines.CreateAttempts(), 1);
    EXPECT_THAT(Texts(), ElementsAre("Done."));
}

TEST_F(InsertionRunTest, PromptsRepeatUntilAnsweredForEveryTarget) {
    f.window.form.comboPosition = 2;
    Targets({"/in/a.doc", "/in/b.doc"});
    // "abc" and "" are asked again, "2" serves a.doc, "x7" is refused and " 5 " serves b.doc,
    // giving five prompts. The accepted answer is passed untrimmed.
    for (const char* answer : {"abc", "", "2", "x7", " 5 "}) f.window.input.QueueAnswer(answer);
    Start();
    ASSERT_EQ(f.window.input.asked.size(), 5u);
    EXPECT_EQ(f.window.input.asked[0].prompt, "Enter Page:");
    EXPECT_EQ(f.window.input.asked[0].title, "Input Page");
    EXPECT_EQ(f.window.input.asked[0].preset, "");
    auto calls = f.Calls();
    EXPECT_EQ(
        std::count(calls.begin(), calls.end(), kSel + "GoTo(What:I4=1, Which:I4=2, name:BSTR&=2)"),
        1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(),
                         kSel + "GoTo(What:I4=1, Which:I4=2, name:BSTR&= 5 )"),
              1);

    f.window.input.asked.clear();
    f.window.form.comboPosition = 4;
    Targets({"/in/a.doc"});
    // Empty and blank-only text is asked again; " word " is used untrimmed as the search text.
    for (const char* answer : {"", "   ", " word "}) f.window.input.QueueAnswer(answer);
    Start();
    ASSERT_EQ(f.window.input.asked.size(), 3u);
    EXPECT_EQ(f.window.input.asked[2].prompt, "Enter Text:");
    EXPECT_EQ(f.window.input.asked[2].title, "Input Text");
    EXPECT_THAT(f.Calls(),
                ::testing::Contains("put ActiveWindow.Selection.Find.Text(BSTR= word )"));
}

TEST(IsNumericAnswerTest, AcceptsNumbersWithBlanksAroundThem) {
    // Blanks around the number, a sign, a thousands comma, a decimal point and an exponent are
    // accepted. Empty or blank input, trailing letters, an inner blank, a doubled sign and a lone
    // dot are not.
    for (const char* yes : {"3", " 3 ", "-2", "+4", "1,000", "2.5", ".5", "1e3"}) {
        EXPECT_TRUE(IsNumericAnswer(yes)) << yes;
    }
    for (const char* no : {"", " ", "abc", "3a", "1 2", "--1", "."}) {
        EXPECT_FALSE(IsNumericAnswer(no)) << no;
    }
}

TEST_F(InsertionRunTest, CancelOnAPromptStopsTheRun) {
    f.window.form.comboPosition = 3;
    Targets({"/in/a.doc", "/in/b.doc"});
    // Cancelling the first target's prompt closes that document unsaved and never opens b.doc. The
    // run then shows "Stopped." and resets the pointer and progress.
    f.window.input.QueueCancel();
    Start();
    EXPECT_THAT(f.Calls(), ElementsAre(kCreate, Open("/in/a.doc"), kClose, kQuit, kRelease));
    EXPECT_THAT(Texts(), ElementsAre("Stopped."));
    EXPECT_EQ(f.window.form.pointer, kPointerDefault);
    EXPECT_EQ(f.window.form.progressValue, 0);
    EXPECT_EQ(f.window.form.progressText, "Progress Bar");
    EXPECT_FALSE(f.commands->RunInProgress());
}

TEST_F(InsertionRunTest, TextNotFoundIsToldAndNothingIsSaved) {
    f.window.form.comboPosition = 3;
    // Makes the recorded search report that the text was not found.
    f.engines.Recorder().SetExecuteResult(false);
    Targets({"/in/a.doc"});
    f.window.input.QueueAnswer("needle");
    Start();
    EXPECT_THAT(Texts(), ElementsAre("The text \"needle\" was not found in \"a.doc\". Nothing was "
                                     "saved for this file.",
                                     "Done."));
    // Nothing moves and nothing is inserted after a search that found nothing; the document
    // is closed unsaved at once.
    std::vector<std::string> expected = {kCreate, Open("/in/a.doc")};
    for (const std::string& call : FindCalls("needle")) expected.push_back(call);
    expected.insert(expected.end(), {kClose, kQuit, kRelease});
    EXPECT_THAT(f.Calls(), ElementsAreArray(expected));
}

TEST_F(InsertionRunTest, FailingStepsAreReportedWithTheirLinesAndTheTargetIsNotSaved) {
    Targets({"/in/bad.doc", "/in/a.doc", "/in/b.doc"});
    f.engines.Recorder().FailOpen("/in/bad.doc", "Word could not open the file");
    // Both failing calls land in a.doc: its break fails, and its later insert fails too, so a.doc
    // gives two reports. b.doc's calls succeed and it alone is saved.
    f.engines.Recorder().FailCall("ActiveWindow.Selection.InsertBreak", 1, "Break refused");
    f.engines.Recorder().FailCall("ActiveWindow.Selection.InsertFile", 1, "Insert refused");
    Start();
    EXPECT_THAT(ReportLines(), ElementsAre("130", "136", "140"));
    EXPECT_THAT(f.window.messages.Reports()[0].text,
                ::testing::StartsWith("Word could not open the file\r\nin "
                                      "Quillfold2021/08/31.Form1.PushButton2_Click at line 130"));
    auto calls = f.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Save("bad.doc")), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Save("a.doc")), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Save("b.doc")), 1);
    EXPECT_EQ(Texts().back(), "Done.");
}

TEST_F(InsertionRunTest, WithoutAnEngineEveryTargetFailsAndTheRunStillEnds) {
    f.engines.SetCreationFails(true);
    Targets({"/in/a.doc", "/in/b.doc"});
    Start();
    // Creation fails, so the run reports that first, then one failed open per target, then one
    // more at the end, and still shows "Done.".
    EXPECT_THAT(ReportLines(), ElementsAre("116", "130", "130", "244"));
    EXPECT_EQ(Texts().back(), "Done.");

    f.window.messages.shown.clear();
    // Here the first report comes from the master check, where the built-in engine is made.
    f.engines.SetUsesWord(false);  // the built-in engine is made, once, at the master check
    Start();
    EXPECT_THAT(ReportLines(), ElementsAre("110", "130", "130", "244"));
}

TEST_F(InsertionRunTest, ASaveNeverOverwritesWhatTheRunStillNeeds) {
    std::string x = dir.Write("x/a.doc").string();
    std::string y = dir.Write("y/a.doc").string();
    std::string pending = dir.Write("out/b.doc").string();
    std::string z = dir.Write("z/b.doc").string();
    dir.Write("z/master.docx");
    // x and y both map to out/a.doc, so only the first is saved. z maps to out/b.doc, which is
    // itself a target still waiting in the list, so z is refused and pending later saves over its
    // own path.
    Targets({x, y, z, pending});
    f.window.form.text1 = master;
    Start();
    std::string tail =
        " is the master document, another target of this run, or a result this run has already "
        "saved.";
    EXPECT_THAT(Texts(),
                ElementsAre("\"a.doc\" was not saved: \"" + out + "/a.doc\"" + tail,
                            "\"b.doc\" was not saved: \"" + out + "/b.doc\"" + tail, "Done."));
    auto calls = f.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Save("a.doc")), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Save("b.doc")), 1);  // pending's own path

    // A target already behind, whose own result failed, is not replaced by another's.
    f.window.messages.shown.clear();
    std::string failed = dir.Write("out/c.doc").string();
    f.engines.Recorder().FailOpen(failed, "The file is locked");
    // The failed out/c.doc is still the target behind that path, so the later z/c.doc may not
    // replace it.
    Targets({failed, dir.Write("z/c.doc").string()});
    Start();
    EXPECT_THAT(Texts().at(1), HasSubstr("\"c.doc\" was not saved: \"" + failed + "\""));

    f.window.messages.shown.clear();
    f.window.form.text2 = dir.str() + "/";
    Targets({x});
    // "./" in the master path is normalised away, so x's result would land on the master and is
    // refused.
    f.window.form.text1 = dir.str() + "/./a.doc";
    dir.Write("a.doc");
    Start();
    EXPECT_THAT(Texts().front(), HasSubstr("was not saved"));
}

TEST_F(InsertionRunTest, ATargetInTheOutputFolderIsReplacedByItsResult) {
    // A target already inside the output folder is saved over its own path.
    std::string a = dir.Write("out/a.doc").string();
    std::string b = dir.Write("out/b.doc").string();
    Targets({a, b});
    Start();
    EXPECT_THAT(Texts(), ElementsAre("Done."));
    auto calls = f.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Save("a.doc")), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Save("b.doc")), 1);
}

TEST_F(InsertionRunTest, PathsAreTakenWhenTheLoopStarts) {
    Targets({"/in/a.doc", "/in/b.doc"});
    // Paths are copied when the loop starts, so the swap and the late append have no effect on
    // which files open. The progress total, however, counts the grown list, so the second value
    // stays below 100.
    f.window.pump.onYield = [&](int) {
        std::swap(f.window.list.entries[0], f.window.list.entries[1]);
        f.window.list.Append("/in/late.doc");
    };
    Start();
    auto calls = f.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Open("/in/a.doc")), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Open("/in/b.doc")), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Open("/in/late.doc")), 0);
    EXPECT_LT(f.window.form.progressValues[1], 100);
}

TEST_F(InsertionRunTest, ClosingTheWindowDuringARunQuitsItsEngine) {
    Targets({"/in/a.doc", "/in/b.doc"});
    f.window.pump.onYield = [&](int yield) {
        // The second yield comes after a.doc is finished and before b.doc opens. Closing quits and
        // releases the engine and shows no message.
        if (yield == 2) f.commands->Close();
    };
    Start();
    EXPECT_THAT(f.Calls(), ElementsAre(kCreate, Open("/in/a.doc"), kSel + "InsertBreak(Type:I4=7)",
                                       kSel + "HomeKey(Unit:I4=6)", InsertFileCall(master),
                                       Save("a.doc"), kClose, kQuit, kRelease));
    EXPECT_THAT(Texts(), IsEmpty());
    EXPECT_FALSE(f.commands->RunInProgress());
}

}  // namespace
}  // namespace tessary
