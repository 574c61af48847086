/*
 * Tests recording and loading of sample documents. RecordSampleSnapshot stores the Samples
 * folder's file list as a scrambled "Snapshot" setting. LoadSamples later adds the recorded files
 * that still exist, asks whether to open the folder, and sets the master text box to a file in
 * Samples2. The fixture runs in a temporary program folder, and Snapshot() reads the setting back
 * through UnscrambleText with the same key.
 */
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "doclist/SampleRecord.h"
#include "form/Samples.h"
#include "shell/Failure.h"
#include "support/ScriptedPorts.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {

using test::ScriptedWindow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SamplesTest : public ::testing::Test {
protected:
    std::string Sample(const std::string& name) const {
        // Appending an empty name yields the Samples folder itself with a closing separator, which
        // is the form the opened folder is checked in below.
        return (program.path() / "Samples" / name).string();
    }
    std::string Snapshot() {
        return UnscrambleText(window.settings.Value("Snapshot"), kSnapshotKey, [] {});
    }

    test::TempDir program;
    ScriptedWindow window;
    FormContext context = window.Context(program.str());
};

TEST_F(SamplesTest, RecordsTheSampleFilesAsFullPathsJoinedByBars) {
    RecordSampleSnapshot(context);
    EXPECT_TRUE(window.settings.Has("Snapshot"));
    // Without a Samples folder the setting is still written, holding an empty string.
    EXPECT_EQ(window.settings.Value("Snapshot"), "");  // no Samples folder yet
    program.Write("Samples/a.doc");
    program.Write("Samples/b.doc");
    RecordSampleSnapshot(context);
    EXPECT_EQ(Snapshot(), Sample("a.doc") + "|" + Sample("b.doc"));
}

TEST_F(SamplesTest, LoadsRecordedSamplesOnceAsksAndSetsTheMaster) {
    program.Write("Samples/a.doc");
    program.Write("Samples/b.doc");
    RecordSampleSnapshot(context);
    std::filesystem::remove(Sample("a.doc"));
    program.Write("Samples/late.doc");
    window.messages.QueueAnswer(MessageAnswer::Yes);
    LoadSamples(context);
    window.messages.QueueAnswer(MessageAnswer::No);
    // a.doc was deleted and late.doc was never recorded, so only b.doc is added, and the second
    // load does not add it again. Each load asks the question, but only the Yes answer opens the
    // folder.
    LoadSamples(context);

    EXPECT_THAT(window.list.entries, ElementsAre(Sample("b.doc")));
    ASSERT_EQ(window.messages.shown.size(), 2u);
    const test::ShownMessage& question = window.messages.shown[0];
    EXPECT_EQ(question.text,
              "Would you like this software to open the folder where these sample files are "
              "stored (so that you can view them before working with them)?");
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.title, "Tessary");
    EXPECT_THAT(window.desktop.opened, ElementsAre(Sample("")));
    EXPECT_EQ(window.form.text1, (program.path() / "Samples2" / "insert_this.doc").string());
}

TEST_F(SamplesTest, WithoutARecordNothingIsAddedButTheQuestionAndMasterStay) {
    program.Write("Samples/a.doc");
    LoadSamples(context);
    EXPECT_THAT(window.list.entries, IsEmpty());
    EXPECT_EQ(window.messages.shown.size(), 1u);
    EXPECT_THAT(window.desktop.opened, IsEmpty());
    EXPECT_FALSE(window.form.text1.empty());
}

TEST_F(SamplesTest, AFailureWhileLoadingIsReportedAtLine100AndTheMasterIsStillSet) {
    program.Write("Samples/a.doc");
    RecordSampleSnapshot(context);
    // Throwing from the question box shows that the files are already in the list when the
    // question fails, and that the master is set regardless.
    window.messages.onShow = [](const test::ShownMessage& shown) {
        if (shown.buttons == MessageButtons::YesNo) throw Failure("Out of stack space", 28);
    };
    LoadSamples(context);
    EXPECT_THAT(window.list.entries, ElementsAre(Sample("a.doc")));
    ASSERT_EQ(window.messages.Reports().size(), 1u);
    EXPECT_THAT(window.messages.Reports()[0].text,
                ::testing::HasSubstr("Form1.PushButton5_Click at line 100\r\r"));
    EXPECT_FALSE(window.form.text1.empty());
}

}  // namespace
}  // namespace tessary
