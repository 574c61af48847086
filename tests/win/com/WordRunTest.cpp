// The window's run driven against the recording Word: the exact calls, argument names,
// types and order of every placement mode, and what a failing Open or SaveAs costs.

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WordServer.h"
#include "engine/AutomationFactory.h"
#include "form/InsertionRun.h"
#include "support/ScriptedPorts.h"
#include "support/WordCalls.h"
#include "win/support/ProgramRun.h"

namespace tessary::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Documents are closed, and Word quits, without saving: a result is saved through SaveAs
// only, and Word must never ask a question nobody sees.
const std::string kClose = "call Close(SaveChanges:I4=0)";

// Fixture that drives the window's insertion run against the recording Word: SetUp writes a master
// and two targets into the test's directory and fills the window's form and list, Run picks a
// placement mode and runs the whole batch, and the remaining helpers build the exact call lines
// the server is expected to log, so each test compares the whole log in order.
class WordRunTest : public WordServerTest {
protected:
    // The base SetUp runs first because it points the server's call log into this test's directory
    // and clears every script left by an earlier test.
    void SetUp() override {
        WordServerTest::SetUp();
        master = dir.Write("master.docx").string();
        form.text1 = master;
        // The output folder ends with a backslash because Output appends the bare file name to it.
        form.text2 = dir.MakeDir("out").string() + "\\";
        for (const char* name : {"a.docx", "b.docx"}) {
            // Targets are listed in order, so Target(0) is in\a.docx and Target(1) is in\b.docx.
            list.Append(dir.Write(std::string("in\\") + name).string());
        }
    }

    // Modes as these tests use them: 0 start of first page, 1 end of last page, 2 start of page X,
    // 3 after text Y, 4 before text Y. The log is read as soon as Start returns, so these tests
    // need the whole run to be over by then.
    void Run(int mode) {
        form.comboPosition = mode;
        auto factory = automation::MakeDefaultFactory(nullptr);
        FormContext context = window.Context();
        InsertionRun run(context, *factory);
        run.Start();
    }

    // i must be 0 or 1: only two entries are appended in SetUp.
    std::string Target(int i) const { return list.entries[static_cast<size_t>(i)]; }
    // Output keeps only the target's file name, e.g. ...\in\a.docx gives text2 + "a.docx"; a path
    // with no backslash gives npos + 1, which wraps to 0 and keeps the whole string.
    std::string Output(int i) const {
        const std::string target = Target(i);
        return form.text2 + target.substr(target.find_last_of('\\') + 1);
    }
    // InsertFile of the master on the selection, or on the object at path (a range).
    std::string InsertMaster(const std::string& path = "ActiveWindow.Selection") const {
        return InsertFileCall(master, path);
    }
    // One target: opened, placed by mode, the master inserted, saved, closed.
    CallLines Target(int i, const CallLines& placement) const {
        // Expected lines for one target that is saved: the Open call, then the mode's placement
        // calls, then the master inserted on the selection, SaveAs to Output(i) and the Close
        // without saving.
        return JoinCalls({{"call Documents.Open(BSTR&=" + Target(i) + ")"},
                          placement,
                          {InsertMaster(), "call SaveAs(BSTR&=" + Output(i) + ")", kClose}});
    }
    // Word is created once and quit once for the whole run, with both targets in between; no
    // target gets its own Word.
    CallLines WholeRun(const CallLines& first, const CallLines& second) const {
        return JoinCalls({{"create Word.Application()"},
                          first,
                          second,
                          {"call Quit(SaveChanges:I4=0)", "release Word.Application()"}});
    }

    std::string master;
    // window owns the form, list, messages and input; the references below are declared after it
    // so that they bind to members of an object that is already constructed.
    ScriptedWindow window;
    FakeForm& form = window.form;
    FakeList& list = window.list;
    ScriptedMessages& messages = window.messages;
    ScriptedInput& input = window.input;
};

// A single "Done." means the run reported no error.
TEST_F(WordRunTest, StartOfFirstPage) {
    Run(0);
    const CallLines placement = StartOfFirstPageCalls();
    EXPECT_THAT(Calls(), ElementsAreArray(WholeRun(Target(0, placement), Target(1, placement))));
    EXPECT_THAT(messages.Texts(), ElementsAre("Done."));
}

TEST_F(WordRunTest, EndOfLastPage) {
    Run(1);
    const CallLines placement = EndOfLastPageCalls();
    EXPECT_THAT(Calls(), ElementsAreArray(WholeRun(Target(0, placement), Target(1, placement))));
}

// The window asks once per target, in list order, and each answer goes into GoTo exactly as typed,
// surrounding spaces included, as a BSTR passed by reference.
TEST_F(WordRunTest, StartOfPageXPassesEachAnswerAsTypedByReference) {
    input.QueueAnswer(" 3 ");
    input.QueueAnswer("12");
    Run(2);
    auto placement = [](const std::string& page) {
        return CallLines{SelectionCall("GoTo(What:I4=1, Which:I4=2, name:BSTR&=" + page + ")"),
                         SelectionCall("InsertBreak(Type:I4=7)"),
                         SelectionCall("MoveUp(Unit:I4=5, count:I2=1)")};
    };
    EXPECT_THAT(Calls(), ElementsAreArray(
                             WholeRun(Target(0, placement(" 3 ")), Target(1, placement("12")))));
}

// Each target gets its own answer; " two words " keeps its spaces in the search, and a MoveRight
// follows the search.
TEST_F(WordRunTest, AfterTextYSearchesWithTheTenSettingsInOrder) {
    input.QueueAnswer("needle");
    input.QueueAnswer(" two words ");
    Run(3);
    auto placement = [](const std::string& text) {
        return JoinCalls({FindCalls(text), {SelectionCall("MoveRight(Unit:I4=1, count:I2=1)")}});
    };
    EXPECT_THAT(Calls(), ElementsAreArray(WholeRun(Target(0, placement("needle")),
                                                   Target(1, placement(" two words ")))));
}

// Both answers are queued even though they are equal, because the window asks again for every
// target.
TEST_F(WordRunTest, BeforeTextY) {
    input.QueueAnswer("needle");
    input.QueueAnswer("needle");
    Run(4);
    const CallLines placement =
        JoinCalls({FindCalls("needle"), {SelectionCall("MoveLeft(Unit:I4=1, count:I2=1)")}});
    EXPECT_THAT(Calls(), ElementsAreArray(WholeRun(Target(0, placement), Target(1, placement))));
}

// With every search failing, each target gets its search and then its Close: no MoveRight, no
// InsertFile and no SaveAs, and the run still ends with "Done.".
TEST_F(WordRunTest, ATextNotFoundMovesNothingInsertsNothingAndClosesTheDocumentUnsaved) {
    FindNothing();
    input.QueueAnswer("needle");
    input.QueueAnswer("needle");
    Run(3);
    auto unsaved = [&](int i) {
        return JoinCalls(
            {{"call Documents.Open(BSTR&=" + Target(i) + ")"}, FindCalls("needle"), {kClose}});
    };
    EXPECT_THAT(Calls(), ElementsAreArray(WholeRun(unsaved(0), unsaved(1))));
    EXPECT_THAT(messages.Texts().back(), "Done.");
}

// Log keeps the property gets that Calls drops, so the fetches themselves can be counted.
TEST_F(WordRunTest, FetchesTheWindowAndSelectionAfreshFromTheDocumentForEveryCall) {
    Run(0);
    const CallLines log = Log();
    auto count = [&](const std::string& line) { return std::count(log.begin(), log.end(), line); };
    // Two targets, three selection calls each; Documents once per target.
    EXPECT_EQ(count("get ActiveWindow()"), 6);
    // Same count as ActiveWindow: every selection call fetches the window and then its Selection
    // again.
    EXPECT_EQ(count("get ActiveWindow.Selection()"), 6);
    // Documents is fetched once for each Open, that is once per target.
    EXPECT_EQ(count("get Documents()"), 2);
}

// The first Open fails: the server logs that call before failing it, so the first target leaves
// only its Open line, with no Close, and the second target runs in full.
TEST_F(WordRunTest, ATargetThatFailsToOpenIsReportedAndSkipped) {
    FailCall("Documents.Open", 1, "This file could not be found.");
    Run(0);
    const CallLines placement = StartOfFirstPageCalls();
    EXPECT_THAT(Calls(), ElementsAreArray(WholeRun({"call Documents.Open(BSTR&=" + Target(0) + ")"},
                                                   Target(1, placement))));
    // Exactly one report: the server's description, a line break, then where the failure happened.
    ASSERT_EQ(messages.Reports().size(), 1u);
    EXPECT_THAT(messages.Reports()[0].text,
                ::testing::StartsWith("This file could not be found.\r\nin "));
    EXPECT_THAT(messages.Reports()[0].text, ::testing::HasSubstr("at line 130"));
}

// The first SaveAs fails, yet the log is the same as in a clean run: the first target is still
// closed and the second is placed and saved.
TEST_F(WordRunTest, AFailingSaveIsReportedAndTheRunGoesOn) {
    FailCall("SaveAs", 1, "The disk is full.");
    Run(1);
    const CallLines placement = EndOfLastPageCalls();
    EXPECT_THAT(Calls(), ElementsAreArray(WholeRun(Target(0, placement), Target(1, placement))));
    ASSERT_EQ(messages.Reports().size(), 1u);
    EXPECT_THAT(messages.Reports()[0].text, ::testing::StartsWith("The disk is full.\r\n"));
    EXPECT_THAT(messages.Reports()[0].text, ::testing::HasSubstr("at line 240"));
    EXPECT_THAT(messages.Texts().back(), "Done.");
}

#ifdef TESSARY_INSERT
// tessary-insert.exe makes the window's calls with --engine word, and by default when Word
// can be created: the same engine code in another program, the recording server loaded
// into that program.
TEST_F(WordRunTest, TheBatchCommandMakesTheWindowsCalls) {
    // engine holds the arguments placed before the rest, mode is the --mode value, placement is
    // the calls expected for that mode.
    struct Case {
        std::vector<std::string> engine;
        const char* mode;
        CallLines placement;
    };
    // The second case passes no --engine, so it covers the default engine choice.
    const Case cases[] = {
        {{"--engine", "word"}, "start", StartOfFirstPageCalls()},
        {{}, "end", EndOfLastPageCalls()},
    };
    for (const Case& c : cases) {
        // Removed before each case, so the log the check reads holds only lines written after this
        // point.
        std::filesystem::remove(dir.path() / "calls.log");
        // Options come after the engine arguments and the targets come last, in list order.
        std::vector<std::string> arguments = c.engine;
        for (const std::string& argument :
             {std::string("--master"), master, std::string("--out"), form.text2,
              std::string("--mode"), std::string(c.mode), Target(0), Target(1)}) {
            arguments.push_back(argument);
        }
        // The program's output goes to out.txt and is shown with the mode when the exit code is
        // not 0.
        ProgramResult result = RunProgram(TESSARY_INSERT, arguments, dir.path() / "out.txt");
        EXPECT_EQ(result.exitCode, 0u) << c.mode << ": " << result.out;
        EXPECT_THAT(Calls(),
                    ElementsAreArray(WholeRun(Target(0, c.placement), Target(1, c.placement))))
            << c.mode;
    }
}

// The places only the command line has, through Word's object model: the found text
// replaced, a bookmark's range, a content control's range (by tag, else by title), every
// occurrence.
class WordPlacesTest : public WordRunTest {
protected:
    // Every call uses the Word engine; modeArgs come after the common options and the first
    // `targets` list entries come last.
    ProgramResult Insert(const std::vector<std::string>& modeArgs, int targets) {
        std::vector<std::string> arguments = {"--engine", "word",  "--master",
                                              master,     "--out", form.text2};
        arguments.insert(arguments.end(), modeArgs.begin(), modeArgs.end());
        for (int i = 0; i < targets; ++i) arguments.push_back(Target(i));
        return RunProgram(TESSARY_INSERT, arguments, dir.path() / "out.txt");
    }
    // One target opened, placed and saved: the placement ends with the master's insertion.
    CallLines Saved(int i, const CallLines& placement) const {
        return JoinCalls({{"call Documents.Open(BSTR&=" + Target(i) + ")"},
                          placement,
                          {"call SaveAs(BSTR&=" + Output(i) + ")", kClose}});
    }
    // A target that could not be placed: opened and closed, with no SaveAs.
    CallLines Unsaved(int i, const CallLines& placement) const {
        return JoinCalls({{"call Documents.Open(BSTR&=" + Target(i) + ")"}, placement, {kClose}});
    }
    // The second target is left empty, so the run holds a single target.
    CallLines OneTarget(const CallLines& target) const { return WholeRun(target, {}); }
};

// The search is followed by deleting the selection and inserting the master on the selection, so
// the master takes the found text's place.
TEST_F(WordPlacesTest, ReplaceDeletesTheFoundTextAndInsertsWhereItWas) {
    ASSERT_EQ(Insert({"--mode", "replace", "--text", "{{SIGN}}"}, 1).exitCode, 0u);
    EXPECT_THAT(
        Calls(),
        ElementsAreArray(OneTarget(
            Saved(0, JoinCalls({FindCalls("{{SIGN}}"), {kDeleteSelectionCall, InsertMaster()}})))));
}

// FindTimes(2): the first two searches find "x" and the third does not. So the log holds HomeKey,
// two rounds of search, delete, insert and SetRange, then one last search that ends the loop; the
// target is still saved.
TEST_F(WordPlacesTest, AllInsertsAtEveryOccurrenceUntilTheSearchStops) {
    FindTimes(2);
    ASSERT_EQ(Insert({"--mode", "replace", "--all", "--text", "x"}, 1).exitCode, 0u);
    // The server's story never grows (Selection.End and Content.End read 14): the search
    // goes on from where the occurrence ended.
    const CallLines found = JoinCalls({FindCalls("x", 0),
                                       {kDeleteSelectionCall, InsertMaster(),
                                        SelectionCall("SetRange(Start:I4=14, End:I4=14)")}});
    EXPECT_THAT(
        Calls(),
        ElementsAreArray(OneTarget(Saved(
            0,
            JoinCalls({{SelectionCall("HomeKey(Unit:I4=6)")}, found, found, FindCalls("x", 0)})))));
}

// The bookmark is added again from where its range began (Start 10) to where its end (14)
// went: the server's story does not grow.
TEST_F(WordPlacesTest, BookmarkInsertsOverItsRangeAndIsAddedAgainAroundIt) {
    // The bookmark is checked, fetched, the master is inserted on its Range, and it is added again
    // over the document Range from 10 to 14.
    ASSERT_EQ(Insert({"--mode", "bookmark", "--bookmark", "Intro"}, 1).exitCode, 0u);
    EXPECT_THAT(
        Calls(),
        ElementsAreArray(OneTarget(Saved(
            0, {"call Bookmarks.Exists(Name:BSTR=Intro)", "call Bookmarks.Item(Index:BSTR=Intro)",
                InsertMaster("Bookmarks.Item.Range"), "call Range(Start:I4=10, End:I4=14)",
                "call Bookmarks.Add(Name:BSTR=Intro, Range:OBJ=Range)"}))));
}

// The server's Count reads 1 here, so the first control (Item 1) is used and the master goes onto
// its Range.
TEST_F(WordPlacesTest, ControlInsertsOverTheFirstTaggedControlsRange) {
    ASSERT_EQ(Insert({"--mode", "control", "--tag", "Body"}, 1).exitCode, 0u);
    EXPECT_THAT(Calls(), ElementsAreArray(OneTarget(
                             Saved(0, {"call SelectContentControlsByTag(Tag:BSTR=Body)",
                                       "call SelectContentControlsByTag.Item(Index:I4=1)",
                                       InsertMaster("SelectContentControlsByTag.Item.Range")}))));
}

// NoPlaces makes Exists false and every Count 0, so both modes close the target unsaved and exit
// with 1 and a message.
TEST_F(WordPlacesTest, AMissingBookmarkOrControlClosesTheTargetUnsaved) {
    NoPlaces();
    ProgramResult bookmark = Insert({"--mode", "bookmark", "--bookmark", "Intro"}, 1);
    EXPECT_EQ(bookmark.exitCode, 1u);
    EXPECT_THAT(bookmark.out, ::testing::HasSubstr("bookmark Intro not found"));
    EXPECT_THAT(Calls(), ElementsAreArray(
                             OneTarget(Unsaved(0, {"call Bookmarks.Exists(Name:BSTR=Intro)"}))));
    // Removed between the two runs, so the second check reads only lines written after this point.
    std::filesystem::remove(dir.path() / "calls.log");
    ProgramResult control = Insert({"--mode", "control", "--tag", "Body"}, 1);
    EXPECT_EQ(control.exitCode, 1u);
    EXPECT_THAT(control.out, ::testing::HasSubstr("content control Body not found"));
    // The control mode tries the tag and then the title before it gives up.
    EXPECT_THAT(Calls(), ElementsAreArray(OneTarget(
                             Unsaved(0, {"call SelectContentControlsByTag(Tag:BSTR=Body)",
                                         "call SelectContentControlsByTitle(Title:BSTR=Body)"}))));
}
#endif

}  // namespace
}  // namespace tessary::test
