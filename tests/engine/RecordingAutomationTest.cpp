/*
 * Tests the recording fake of the automation interface. Each operation becomes one log line:
 * "create" and "release" for the application, "call" for methods and "put" for property sets, each
 * with argument names, types and values. Scripts on the recorder fail a chosen occurrence of a
 * call or the opening of a chosen path, set the result of Find.Execute and set whether bookmarks
 * and controls exist. Applications made by one factory write to the same log, in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Placement.h"
#include "shell/Failure.h"
#include "support/RecordingAutomation.h"
#include "support/WordCalls.h"

namespace tessary::automation {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every member of the interface once, in the order a text-mode run uses most of them.
void DriveEveryMember(Application& app) {
    // Open, GoTo and SaveAs get named strings and are recorded with BSTR& types, unlike
    // InsertFile's literal arguments, which are recorded as BSTR.
    std::string target = "C:\\in\\a.docx";
    std::shared_ptr<Document> doc = app.GetDocuments()->Open(target);
    std::string page = " 3 ";
    // Each call fetches the window and selection again, yet every line carries the same
    // "ActiveWindow.Selection" prefix.
    doc->ActiveWindow()->GetSelection()->InsertBreak(wdPageBreak);
    doc->ActiveWindow()->GetSelection()->HomeKey(wdStory);
    doc->ActiveWindow()->GetSelection()->EndKey(wdStory);
    doc->ActiveWindow()->GetSelection()->GoTo(wdGoToPage, wdGoToNext, page);
    doc->ActiveWindow()->GetSelection()->MoveUp(wdLine, 1);
    // A throwaway Find clears formatting; the one kept below receives all the setters, and both
    // are logged under the same path.
    doc->ActiveWindow()->GetSelection()->GetFind()->ClearFormatting();
    std::unique_ptr<Find> find = doc->ActiveWindow()->GetSelection()->GetFind();
    find->SetText("needle");
    find->SetReplacementText("");
    find->SetForward(true);
    find->SetWrap(wdFindContinue);
    find->SetFormat(false);
    find->SetMatchCase(false);
    find->SetMatchWholeWord(false);
    find->SetMatchWildcards(false);
    find->SetMatchSoundsLike(false);
    find->SetMatchAllWordForms(false);
    doc->ActiveWindow()->GetSelection()->GetFind()->Execute();
    doc->ActiveWindow()->GetSelection()->MoveRight(wdCharacter, 1);
    doc->ActiveWindow()->GetSelection()->MoveLeft(wdCharacter, 1);
    doc->ActiveWindow()->GetSelection()->InsertFile("C:\\m.docx", "", false, false, false);
    std::string output = "D:\\out\\a.docx";
    doc->SaveAs(output);
    app.Quit();
}

TEST(RecordingAutomation, RecordsEveryCallInTheCanonicalForm) {
    RecordingFactory factory;
    // The application is a temporary destroyed at the end of this statement, which logs its
    // "release" line after Quit.
    DriveEveryMember(*factory.CreateApplication());

    EXPECT_THAT(
        factory.Recorder().Lines(),
        ElementsAre("create Word.Application()", "call Documents.Open(BSTR&=C:\\in\\a.docx)",
                    "call ActiveWindow.Selection.InsertBreak(Type:I4=7)",
                    "call ActiveWindow.Selection.HomeKey(Unit:I4=6)",
                    "call ActiveWindow.Selection.EndKey(Unit:I4=6)",
                    "call ActiveWindow.Selection.GoTo(What:I4=1, Which:I4=2, name:BSTR&= 3 )",
                    "call ActiveWindow.Selection.MoveUp(Unit:I4=5, count:I2=1)",
                    "call ActiveWindow.Selection.Find.ClearFormatting()",
                    "put ActiveWindow.Selection.Find.Text(BSTR=needle)",
                    "put ActiveWindow.Selection.Find.Replacement.Text(BSTR=)",
                    "put ActiveWindow.Selection.Find.Forward(BOOL=true)",
                    "put ActiveWindow.Selection.Find.Wrap(I4=1)",
                    "put ActiveWindow.Selection.Find.Format(BOOL=false)",
                    "put ActiveWindow.Selection.Find.MatchCase(BOOL=false)",
                    "put ActiveWindow.Selection.Find.MatchWholeWord(BOOL=false)",
                    "put ActiveWindow.Selection.Find.MatchWildcards(BOOL=false)",
                    "put ActiveWindow.Selection.Find.MatchSoundsLike(BOOL=false)",
                    "put ActiveWindow.Selection.Find.MatchAllWordForms(BOOL=false)",
                    "call ActiveWindow.Selection.Find.Execute()",
                    "call ActiveWindow.Selection.MoveRight(Unit:I4=1, count:I2=1)",
                    "call ActiveWindow.Selection.MoveLeft(Unit:I4=1, count:I2=1)",
                    "call ActiveWindow.Selection.InsertFile(fileName:BSTR=C:\\m.docx, "
                    "Range:BSTR=, ConfirmConversions:BOOL=false, Link:BOOL=false, "
                    "Attachment:BOOL=false)",
                    "call SaveAs(BSTR&=D:\\out\\a.docx)", "call Quit()",
                    "release Word.Application()"));
}

// A bookmark's or a content control's range, fetched as Word's object model gives it (the
// controls of a tag, else of a title, the first of them), takes the master; without one,
// nothing is inserted.
TEST(RecordingAutomation, BookmarksAndControlsAreReachedThroughTheirRanges) {
    struct Case {
        InsertionMode mode;
        bool exist;
        std::vector<std::string> lines;  // after Documents.Open
    };
    // A present bookmark is checked, fetched, filled through its range and added again over a
    // range the fake reports as 0 to 0; a missing control is looked for by tag, then by title, and
    // nothing is inserted.
    const Case cases[] = {
        {InsertionMode::AtBookmark,
         true,
         {"call Bookmarks.Exists(Name:BSTR=T)", "call Bookmarks.Item(Index:BSTR=T)",
          test::InsertFileCall("m.docx", "Bookmarks.Item.Range"),
          "call Range(Start:I4=0, End:I4=0)", "call Bookmarks.Add(Name:BSTR=T, Range:OBJ=Range)"}},
        {InsertionMode::AtBookmark, false, {"call Bookmarks.Exists(Name:BSTR=T)"}},
        {InsertionMode::IntoContentControl,
         true,
         {"call SelectContentControlsByTag(Tag:BSTR=T)",
          "call SelectContentControlsByTag.Item(Index:I4=1)",
          test::InsertFileCall("m.docx", "SelectContentControlsByTag.Item.Range")}},
        {InsertionMode::IntoContentControl,
         false,
         {"call SelectContentControlsByTag(Tag:BSTR=T)",
          "call SelectContentControlsByTitle(Title:BSTR=T)"}},
    };
    // A fresh factory for each case, so SetPlacesExist applies to that case only.
    for (const Case& c : cases) {
        RecordingFactory factory;
        factory.Recorder().SetPlacesExist(c.exist);
        auto app = factory.CreateApplication();
        std::string target = "a.docx";
        auto doc = app->GetDocuments()->Open(target);
        // Cleared after Open, so only the placement calls are compared.
        factory.Recorder().Clear();
        std::string answer = "T";
        EXPECT_EQ(PlaceAndInsert(*doc, c.mode, answer, "m.docx", RunStepDirectly), c.exist);
        EXPECT_EQ(factory.Recorder().Lines(), c.lines);
    }
}

TEST(RecordingAutomation, FailsTheChosenOccurrenceAfterRecordingIt) {
    RecordingFactory factory;
    // Only the second InsertBreak throws; the first and third succeed.
    factory.Recorder().FailCall("ActiveWindow.Selection.InsertBreak", 2, "Break refused");
    auto app = factory.CreateApplication();
    std::string path = "a.docx";
    auto doc = app->GetDocuments()->Open(path);

    EXPECT_NO_THROW(doc->ActiveWindow()->GetSelection()->InsertBreak(wdPageBreak));
    try {
        doc->ActiveWindow()->GetSelection()->InsertBreak(wdPageBreak);
        FAIL() << "the second InsertBreak should fail";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description(), "Break refused");
        // Scripted failures carry the automation failure number.
        EXPECT_EQ(failure.number(), kFailureAutomation);
    }
    EXPECT_NO_THROW(doc->ActiveWindow()->GetSelection()->InsertBreak(wdPageBreak));
    // The failing call is still logged, so there are five lines: create, Open and three breaks.
    EXPECT_EQ(factory.Recorder().Calls().size(), 5u);  // create, Open and three breaks
}

TEST(RecordingAutomation, FailsOpenOnlyForTheChosenPath) {
    RecordingFactory factory;
    // Only opens of this path throw; other paths still return a document, before and after.
    factory.Recorder().FailOpen("bad.docx", "Word could not open bad.docx");
    auto app = factory.CreateApplication();
    std::string bad = "bad.docx";
    std::string good = "good.docx";

    EXPECT_THROW(app->GetDocuments()->Open(bad), Failure);
    EXPECT_NE(app->GetDocuments()->Open(good), nullptr);
    EXPECT_THROW(app->GetDocuments()->Open(bad), Failure);
}

TEST(RecordingAutomation, ExecuteAnswersAsScripted) {
    RecordingFactory factory;
    auto app = factory.CreateApplication();
    std::string path = "a.docx";
    auto find = app->GetDocuments()->Open(path)->ActiveWindow()->GetSelection()->GetFind();

    EXPECT_TRUE(find->Execute());
    // The result applies to later Execute calls on the Find already held.
    factory.Recorder().SetExecuteResult(false);
    EXPECT_FALSE(find->Execute());
}

TEST(RecordingFactory, FailingCreationRecordsNothingAndCountsTheAttempt) {
    RecordingFactory factory;
    factory.SetCreationFails(true);

    // A failed creation throws, counts as an attempt and logs no "create" line.
    EXPECT_THROW(factory.CreateApplication(), Failure);
    EXPECT_EQ(factory.CreateAttempts(), 1);
    EXPECT_THAT(factory.Recorder().Lines(), IsEmpty());
}

// Each temporary application is released at the end of its statement, so the first "release" comes
// before the second "create".
TEST(RecordingFactory, ApplicationsShareOneLog) {
    RecordingFactory factory;
    factory.CreateApplication()->Quit();
    factory.CreateApplication()->Quit();

    EXPECT_THAT(
        factory.Recorder().Lines(),
        ElementsAre("create Word.Application()", "call Quit()", "release Word.Application()",
                    "create Word.Application()", "call Quit()", "release Word.Application()"));
}

}  // namespace
}  // namespace tessary::automation
