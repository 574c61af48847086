/*
 * Tests the application error report and Guard. Guard runs a procedure's numbered steps, reports
 * each exception in an "Application Error" box naming the procedure and step line, and goes on
 * with the next step. A failure number registered with OnFailureNumber runs its handler instead
 * and ends the guard, so later steps and tests are skipped. RecordingMessageBox stands in for the
 * message box and keeps every box it is shown.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "shell/ErrorReport.h"
#include "shell/Failure.h"
#include "shell/Guard.h"
#include "shell/MessageBox.h"

namespace tessary {
namespace {

// The location text of a procedure of the main window.
std::string FormLocation(const std::string& procedure) {
    // The trailing space separates the location from the "at line" part that the report adds.
    return "in Quillfold2021/08/31.Form1." + procedure + " ";
}

struct Shown {
    std::string text;
    std::string title;
    MessageButtons buttons;
    MessageIcon icon;
};

class RecordingMessageBox : public MessageBoxPort {
public:
    MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                              MessageButtons buttons, MessageIcon icon) override {
        shown.push_back({text, title, buttons, icon});
        // Always answers Ok; these tests only look at what was shown.
        return MessageAnswer::Ok;
    }
    std::vector<Shown> shown;
};

std::string ReportText(const std::string& procedure, int line, const std::string& description) {
    // The expected report is the description, CR LF, the location and the line number, then two
    // CRs and the request to send a screenshot to the support address.
    return description + "\r\n" + FormLocation(procedure) + "at line " + std::to_string(line) +
           "\r\rPlease email screenshot of this message to " + SupportAddress();
}

TEST(ApplicationError, ReportTextAndBoxAreExact) {
    RecordingMessageBox box;
    ShowApplicationError(box, FormLocation("PushButton7_Click"), 112, "File not found");

    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text,
              "File not found\r\nin Quillfold2021/08/31.Form1.PushButton7_Click at line 112\r\r"
              "Please email screenshot of this message to " +
                  SupportAddress());
    EXPECT_EQ(box.shown[0].title, "Application Error");
    EXPECT_EQ(box.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(box.shown[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(SupportAddress().empty());
}

TEST(ApplicationError, EmptyDescriptionStillGivesTheRestOfTheReport) {
    EXPECT_EQ(
        BuildApplicationErrorText("in x ", 0, ""),
        "\r\nin x at line 0\r\rPlease email screenshot of this message to " + SupportAddress());
}

TEST(Guard, EachFailingStepIsReportedWithItsLineAndTheProcedureFinishes) {
    RecordingMessageBox box;
    Guard guard(box, FormLocation("PushButton2_Click"));
    std::vector<int> ran;
    for (int pass = 0; pass < 2; ++pass) {
        // Failure and std::runtime_error are both caught and reported with their text. The loop
        // runs twice, so the three failing steps give six boxes, and the sixth repeats the third.
        guard.Step(200, [&] { throw Failure("Open failed"); });
        guard.Step(202, [&] { ran.push_back(202); });
        guard.Step(204, [&] { throw std::runtime_error("Find failed"); });
        guard.Step(206, [&] { throw Failure("Save failed", kFailurePermissionDenied); });
    }
    guard.Step(260, [&] { ran.push_back(260); });

    EXPECT_EQ(ran, (std::vector<int>{202, 202, 260}));
    ASSERT_EQ(box.shown.size(), 6u);
    EXPECT_EQ(box.shown[0].text, ReportText("PushButton2_Click", 200, "Open failed"));
    EXPECT_EQ(box.shown[1].text, ReportText("PushButton2_Click", 204, "Find failed"));
    EXPECT_EQ(box.shown[2].text, ReportText("PushButton2_Click", 206, "Save failed"));
    EXPECT_EQ(box.shown[5].text, box.shown[2].text);
    // Even a failure carrying a number, as at step 206, leaves the guard running.
    EXPECT_FALSE(guard.Ended());
}

TEST(Guard, FailingTestCountsAsPassed) {
    RecordingMessageBox box;
    Guard guard(box, FormLocation("PushButton7_Click"));
    bool assigned = false;
    if (guard.Test(110, []() -> bool { throw Failure("Object required"); })) {
        // A test that throws is reported and then treated as true, so the guarded step still runs.
        guard.Step(112, [&] { assigned = true; });
    }
    EXPECT_TRUE(assigned);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, ReportText("PushButton7_Click", 110, "Object required"));

    EXPECT_FALSE(guard.Test(114, [] { return false; }));
    EXPECT_TRUE(guard.Test(116, [] { return true; }));
}

// A helper without a guard of its own, as the sample recording is for start-up.
void UnguardedHelper(std::vector<std::string>& done) {
    done.push_back("first half");
    throw Failure("Bad file name or number", 52);
}

TEST(Guard, FailureInAnUnguardedCalleeIsReportedWithTheCallersLine) {
    RecordingMessageBox box;
    Guard guard(box, FormLocation("Form_Load"));
    std::vector<std::string> done;
    guard.Step(106, [&] { done.push_back("106"); });
    // The helper's failure stops only the rest of the helper. It is reported with this step's
    // line, 108, and step 110 still runs.
    guard.Step(108, [&] { UnguardedHelper(done); });
    guard.Step(110, [&] { done.push_back("110"); });

    EXPECT_EQ(done, (std::vector<std::string>{"106", "first half", "110"}));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, ReportText("Form_Load", 108, "Bad file name or number"));
}

TEST(Guard, BufferTooSmallEndsTheCommandWithItsOwnMessage) {
    RecordingMessageBox box;
    Guard guard(box, FormLocation("PushButton1_Click"));
    guard.OnFailureNumber(kFailureBufferTooSmall, [&] {
        box.ShowMessage("You've selected too many files to add.", "Tessary", MessageButtons::Ok,
                        MessageIcon::None);
    });
    std::vector<int> ran;
    guard.Step(104, [&] { throw Failure("Other failure", kFailureGeneric); });
    // This number runs the registered handler instead of a report and ends the guard. Step 108 is
    // then skipped, and the Test at 110 returns false.
    guard.Step(106, [&] { throw Failure("Buffer too small", kFailureBufferTooSmall); });
    guard.Step(108, [&] { ran.push_back(108); });
    bool tested = guard.Test(110, [] { return true; });

    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(tested);
    EXPECT_TRUE(guard.Ended());
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].title, "Application Error");
    EXPECT_EQ(box.shown[1].text, "You've selected too many files to add.");
}

}  // namespace
}  // namespace tessary
