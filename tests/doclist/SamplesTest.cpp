/*
 * Tests the sample list. RecordSampleSnapshot stores the Samples folder's files, scrambled with
 * kSnapshotKey, in the "Snapshot" setting. PushButton5_Click loads the recorded files that still
 * exist into the list, asks whether to open the Samples folder and sets text1 to the master under
 * Samples2. The fixture wires a ScriptedWindow into a ListContext rooted at a temporary program
 * folder, so settings, messages, desktop and form can be inspected after each call. The scrambling
 * checks are repeated here with the pump passed directly.
 */
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "doclist/Samples.h"
#include "support/ScriptedPorts.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {

using test::ScriptedWindow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The code of each character of a scrambled text (each U+0001..U+00FF).
std::vector<int> CodesOf(const std::string& scrambled) {
    // Decodes one- and two-byte UTF-8 only, enough for U+0001..U+00FF: e.g. C3 BF gives 3 * 64 +
    // 63 = 255.
    std::vector<int> codes;
    for (size_t i = 0; i < scrambled.size(); ++i) {
        auto byte = static_cast<unsigned char>(scrambled[i]);
        if (byte < 0x80) {
            codes.push_back(byte);
        } else {
            codes.push_back(((byte & 0x1F) << 6) |
                            (static_cast<unsigned char>(scrambled[++i]) & 0x3F));
        }
    }
    return codes;
}

TEST(ScrambleTextTest, AddsTheKeyCodesWrappingPast255ToOne) {
    test::CountingPump pump;
    // 'd' is 100: 155 + 100 = 255 stays, 156 + 100 = 256 gives 1, 200 + 100 = 300 gives 45.
    std::string text = "\x9B\x9C\xC8";
    EXPECT_THAT(CodesOf(ScrambleText(text, "ddd", pump)), ElementsAre(255, 1, 45));
    EXPECT_EQ(UnscrambleText(ScrambleText(text, "ddd", pump), "ddd", pump), text);
    // One scramble, then a scramble and an unscramble, each of three characters.
    EXPECT_EQ(pump.count, 3 + 3 + 3);
}

TEST(ScrambleTextTest, ReusesTheKeyPastItsEndAndRoundTripsAnyText) {
    test::CountingPump pump;
    // "dovetail" has 8 letters: the ninth character is combined with 'd' again.
    EXPECT_THAT(CodesOf(ScrambleText("AAAAAAAAA", kSnapshotKey, pump)),
                ElementsAre(65 + 'd', 65 + 'o', 65 + 'v', 65 + 'e', 65 + 't', 65 + 'a', 65 + 'i',
                            65 + 'l', 65 + 'd'));
    for (std::string text : {std::string(), std::string("/opt/t\xC3\xA9ssary/Samples/a.doc|b"),
                             std::string("\x01\x7F\xFF|~")}) {
        std::string scrambled = ScrambleText(text, kSnapshotKey, pump);
        // One scrambled character per input byte, so é counts as two.
        EXPECT_EQ(CodesOf(scrambled).size(), text.size());
        EXPECT_EQ(UnscrambleText(scrambled, kSnapshotKey, pump), text);
    }
}

class SamplesTest : public ::testing::Test {
protected:
    std::string Sample(const std::string& name) const {
        return (program.path() / "Samples" / name).string();
    }
    std::string Snapshot() {
        // Reads the setting back with the same key and pump as the code under test.
        return UnscrambleText(window.settings.Value("Snapshot"), kSnapshotKey, window.pump);
    }

    test::TempDir program;
    ScriptedWindow window;
    // Declared after program and window, so it is initialized after both and can use them.
    ListContext context = window.Context(program.str());
};

TEST_F(SamplesTest, RecordsTheSampleFilesAsFullPathsJoinedByBars) {
    RecordSampleSnapshot(context);
    EXPECT_TRUE(window.settings.Has("Snapshot"));
    // The setting is written even when there is no Samples folder, and its value is then empty.
    EXPECT_EQ(window.settings.Value("Snapshot"), "");  // no Samples folder yet
    program.Write("Samples/a.doc");
    program.Write("Samples/b.doc");
    RecordSampleSnapshot(context);
    // Full paths joined by | with no trailing bar.
    EXPECT_EQ(Snapshot(), Sample("a.doc") + "|" + Sample("b.doc"));
}

TEST_F(SamplesTest, LoadsRecordedSamplesOnceAsksAndSetsTheMaster) {
    program.Write("Samples/a.doc");
    program.Write("Samples/b.doc");
    RecordSampleSnapshot(context);
    // After recording, a.doc is removed and late.doc added, so b.doc is the only file that is both
    // recorded and still present.
    std::filesystem::remove(Sample("a.doc"));
    program.Write("Samples/late.doc");
    window.messages.QueueAnswer(MessageAnswer::Yes);
    // The first click answers Yes and opens the folder; the second answers No, and the list still
    // holds b.doc only once.
    PushButton5_Click(context);
    window.messages.QueueAnswer(MessageAnswer::No);
    PushButton5_Click(context);

    EXPECT_THAT(window.list.entries, ElementsAre(Sample("b.doc")));
    ASSERT_EQ(window.messages.shown.size(), 2u);
    const test::ShownMessage& question = window.messages.shown[0];
    EXPECT_EQ(question.text,
              "Would you like this software to open the folder where these sample files are "
              "stored (so that you can view them before working with them)?");
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.title, "Tessary");
    EXPECT_THAT(window.desktop.opened, ElementsAre(Sample("")));
    // text1 is set to Samples2/insert_this.doc under the program folder, a folder this test never
    // creates.
    EXPECT_EQ(window.form.text1, (program.path() / "Samples2" / "insert_this.doc").string());
}

TEST_F(SamplesTest, WithoutARecordNothingIsAddedButTheQuestionAndMasterStay) {
    program.Write("Samples/a.doc");
    // No snapshot was recorded, so nothing is loaded, but the question is still shown and text1 is
    // still set.
    PushButton5_Click(context);
    EXPECT_THAT(window.list.entries, IsEmpty());
    EXPECT_EQ(window.messages.shown.size(), 1u);
    EXPECT_THAT(window.desktop.opened, IsEmpty());
    EXPECT_FALSE(window.form.text1.empty());
}

TEST_F(SamplesTest, AFailureWhileLoadingIsReportedAtLine100AndTheMasterIsStillSet) {
    program.Write("Samples/a.doc");
    RecordSampleSnapshot(context);
    window.messages.onShow = [](const test::ShownMessage& shown) {
        // The throw comes from the Yes/No question, and a.doc is still in the list, so loading
        // happens before the question.
        if (shown.buttons == MessageButtons::YesNo) throw Failure("Out of stack space", 28);
    };
    PushButton5_Click(context);
    EXPECT_THAT(window.list.entries, ElementsAre(Sample("a.doc")));
    ASSERT_EQ(window.messages.Reports().size(), 1u);
    EXPECT_THAT(window.messages.Reports()[0].text,
                ::testing::HasSubstr("Form1.PushButton5_Click at line 100\r\r"));
    EXPECT_FALSE(window.form.text1.empty());
}

}  // namespace
}  // namespace tessary
