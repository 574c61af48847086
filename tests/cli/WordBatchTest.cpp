// The batch over Word (the recording fake): a target whose bookmark, control or text is not
// there is reported, closed unsaved, and the batch goes on.

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/Batch.h"
#include "support/RecordingAutomation.h"

namespace tessary::cli {
namespace {

using ::testing::ElementsAre;

// Keeps what the batch reports of each target.
class KeepingObserver : public BatchObserver {
public:
    // Starting is ignored; Finished appends a copy of each TargetResult in the order the batch
    // reports them.
    void Starting(std::size_t, const BatchTotal&, const std::string&) override {}
    void Finished(std::size_t, const BatchTotal&, const TargetResult& result) override {
        results.push_back(result);
    }
    std::vector<TargetResult> results;
};

TEST(WordBatch, ATargetWithoutThePlaceIsClosedUnsavedAndReported) {
    // member is the recorded read that the fake answers with the queued 0, telling the batch the
    // place is absent; error is the exact text expected in TargetResult.error.
    struct Case {
        InsertionMode mode;
        const char* answer;
        const char* member;  // the read that answers "not there"
        const char* error;
    };
    const Case cases[] = {
        {InsertionMode::AtBookmark, "Anrede", "Bookmarks.Exists",
         "bookmark Anrede not found; nothing was saved"},
        {InsertionMode::IntoContentControl, "body", "SelectContentControlsByTitle.Count",
         "content control body not found; nothing was saved"},
        {InsertionMode::ReplaceTextY, "{{x}}", "ActiveWindow.Selection.Find.Execute",
         "the text \"{{x}}\" was not found; nothing was saved"},
    };
    for (const Case& c : cases) {
        automation::RecordingFactory factory;
        factory.Recorder().QueueAnswers(c.member, {0});
        // The lookup by tag is also queued to answer 0 in every case, so in the content control
        // case neither a title nor a tag finds the control.
        factory.Recorder().QueueAnswers("SelectContentControlsByTag.Count", {0});
        auto application = factory.CreateApplication();
        BatchJob job;
        job.master = "C:\\m.docx";
        job.out = "C:\\out";
        job.mode = c.mode;
        job.answer = c.answer;
        KeepingObserver observer;
        const std::string target = "C:\\in\\a.docx";
        BatchClaims claims({target});
        {
            // The run lives in its own block, so BatchRun is destroyed before the observer's
            // results and the recorder's lines are read.
            BatchRun run(*application, job, claims, observer, 1);
            run.Add(0, {1, true}, {target, ""});
            run.Finish({1, true});
        }
        const std::vector<TargetResult>& results = observer.results;

        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].done);
        EXPECT_EQ(results[0].error, c.error);
        const auto lines = factory.Recorder().Lines();
        // The last recorded call must close without saving, and no SaveAs or InsertFile may appear
        // anywhere, so the master was never inserted and nothing was written.
        EXPECT_EQ(lines.back(), "call Close(SaveChanges:I4=0)") << c.error;
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) {
                                    return line.starts_with("call SaveAs") ||
                                           line.find("InsertFile") != std::string::npos;
                                }),
                  0)
            << c.error;
    }
}

}  // namespace
}  // namespace tessary::cli
