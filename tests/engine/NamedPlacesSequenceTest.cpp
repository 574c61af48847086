// The calls that replace a text, fill a bookmark or a content control and place the master at
// every occurrence, as Word receives them (the recording fake), with what the fake's reads
// answer: positions, Bookmarks.Exists, counts and Find.Execute.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Placement.h"
#include "support/RecordingAutomation.h"
#include "support/WordCalls.h"

namespace tessary::automation {
namespace {

using ::testing::ElementsAreArray;
using Lines = test::CallLines;
using test::FindCalls;
using test::JoinCalls;
using test::kDeleteSelectionCall;

const std::string kMaster = "C:\\m.docx";
const std::string kInsert = test::InsertFileCall(kMaster);

std::string Sel(const std::string& call) { return test::SelectionCall(call); }

class NamedPlacesSequence : public ::testing::Test {
protected:
    void SetUp() override {
        app = factory.CreateApplication();
        std::string path = "C:\\in\\a.docx";
        document = app->GetDocuments()->Open(path);
        Recorder().Clear();
    }

    CallRecorder& Recorder() { return factory.Recorder(); }

    bool Place(InsertionMode mode, const std::string& answer) {
        std::string byRef = answer;
        return PlaceAndInsert(*document, mode, byRef, kMaster, RunStepDirectly);
    }

    RecordingFactory factory;
    std::unique_ptr<Application> app;
    std::shared_ptr<Document> document;
};

TEST_F(NamedPlacesSequence, ReplaceFindsDeletesTheFoundTextAndInsertsWhereItWas) {
    EXPECT_TRUE(Place(InsertionMode::ReplaceTextY, "{{name}}"));
    EXPECT_THAT(
        Recorder().Lines(),
        ElementsAreArray(JoinCalls({FindCalls("{{name}}", 1), {kDeleteSelectionCall, kInsert}})));
}

TEST_F(NamedPlacesSequence, ATextNotFoundIsNeitherDeletedNorReplaced) {
    Recorder().SetExecuteResult(false);
    EXPECT_FALSE(Place(InsertionMode::ReplaceTextY, "{{name}}"));
    EXPECT_THAT(Recorder().Lines(), ElementsAreArray(FindCalls("{{name}}", 1)));
}

// The bookmark held [40, 52) in a story ending at 300; the master made it 1000 longer (less
// the 12 characters it replaced), so the bookmark is added again over [40, 1040).
TEST_F(NamedPlacesSequence, ABookmarkIsFilledThroughItsRangeAndAddedAgainOverWhatCameIn) {
    Recorder().QueueAnswers("Bookmarks.Item.Range.Start", {40});
    Recorder().QueueAnswers("Bookmarks.Item.Range.End", {52});
    Recorder().QueueAnswers("Content.End", {300, 1288});

    EXPECT_TRUE(Place(InsertionMode::AtBookmark, "Anrede"));
    EXPECT_THAT(Recorder().Lines(),
                ElementsAreArray(Lines{"call Bookmarks.Exists(Name:BSTR=Anrede)",
                                       "call Bookmarks.Item(Index:BSTR=Anrede)",
                                       test::InsertFileCall(kMaster, "Bookmarks.Item.Range"),
                                       "call Range(Start:I4=40, End:I4=1040)",
                                       "call Bookmarks.Add(Name:BSTR=Anrede, Range:OBJ=Range)"}));
}

TEST_F(NamedPlacesSequence, AMissingBookmarkIsOnlyAskedFor) {
    Recorder().QueueAnswers("Bookmarks.Exists", {0});
    EXPECT_FALSE(Place(InsertionMode::AtBookmark, "Anrede"));
    EXPECT_THAT(Recorder().Lines(),
                ElementsAreArray(Lines{"call Bookmarks.Exists(Name:BSTR=Anrede)"}));
}

// How many controls carry the tag, then the title: the first of the first key that has any
// takes the master; with none, nothing is inserted.
TEST_F(NamedPlacesSequence, AControlIsLookedForByTagThenByTitle) {
    const std::string byTag = "call SelectContentControlsByTag(Tag:BSTR=body)";
    const std::string byTitle = "call SelectContentControlsByTitle(Title:BSTR=body)";
    struct Case {
        const char* name;
        long tagged;
        long titled;
        bool placed;
        Lines calls;
    };
    const Case cases[] = {
        {"tagged",
         2,
         1,
         true,
         {byTag, "call SelectContentControlsByTag.Item(Index:I4=1)",
          test::InsertFileCall(kMaster, "SelectContentControlsByTag.Item.Range")}},
        {"titled only",
         0,
         1,
         true,
         {byTag, byTitle, "call SelectContentControlsByTitle.Item(Index:I4=1)",
          test::InsertFileCall(kMaster, "SelectContentControlsByTitle.Item.Range")}},
        {"neither", 0, 0, false, {byTag, byTitle}},
    };
    for (const Case& c : cases) {
        Recorder().Clear();
        Recorder().QueueAnswers("SelectContentControlsByTag.Count", {c.tagged});
        Recorder().QueueAnswers("SelectContentControlsByTitle.Count", {c.titled});
        EXPECT_EQ(Place(InsertionMode::IntoContentControl, "body"), c.placed) << c.name;
        EXPECT_THAT(Recorder().Lines(), ElementsAreArray(c.calls)) << c.name;
        Recorder().NextAnswer("SelectContentControlsByTitle.Count");  // unused when tagged
    }
}

// Two occurrences, found ending at 10 and (after the first master grew the story from 100 to
// 160) at 75: each search runs from an insertion point without wrapping, and after each
// master the insertion point goes to where the occurrence ended plus the growth, past what
// came in. Replacing deletes the occurrence first; its 4 characters are part of the growth.
TEST_F(NamedPlacesSequence, EveryOccurrenceContinuesPastTheOccurrenceAndItsMaster) {
    struct Case {
        InsertionMode mode;
        Lines placement;
    };
    const Case cases[] = {
        {InsertionMode::AfterTextY, {Sel("MoveRight(Unit:I4=1, count:I2=1)")}},
        {InsertionMode::BeforeTextY, {Sel("MoveLeft(Unit:I4=1, count:I2=1)")}},
        {InsertionMode::ReplaceTextY, {kDeleteSelectionCall}},
    };
    for (const Case& c : cases) {
        Recorder().Clear();
        Recorder().QueueAnswers("ActiveWindow.Selection.Find.Execute", {1, 1, 0});
        Recorder().QueueAnswers("ActiveWindow.Selection.End", {10, 75});
        Recorder().QueueAnswers("Content.End", {100, 160, 160, 220});

        EXPECT_EQ(PlaceAndInsertAll(*document, c.mode, "ZZZZ", kMaster), 2);
        const Lines expected = JoinCalls({{Sel("HomeKey(Unit:I4=6)")},
                                          FindCalls("ZZZZ", 0),
                                          c.placement,
                                          {kInsert, Sel("SetRange(Start:I4=70, End:I4=70)")},
                                          FindCalls("ZZZZ", 0),
                                          c.placement,
                                          {kInsert, Sel("SetRange(Start:I4=135, End:I4=135)")},
                                          FindCalls("ZZZZ", 0)});
        EXPECT_THAT(Recorder().Lines(), ElementsAreArray(expected));
    }
}

}  // namespace
}  // namespace tessary::automation
