/*
 * Tests the two browse commands against a scripted window. The master command shows a file dialog
 * through the window's file port and writes the chosen path into text1. The output-folder command
 * shows the folder picker, starting at the folder remembered under LastFolderDot. It writes the
 * pick with a closing separator into text2 and stores the raw pick. A throwing dialog does not
 * escape the command; it ends up as one report in the window's messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "form/Browse.h"
#include "shell/Failure.h"
#include "support/ScriptedPorts.h"

namespace tessary {
namespace {

using test::ScriptedWindow;

class BrowseTest : public ::testing::Test {
protected:
    ScriptedWindow window;
    // Built from the window, so every command under test reads and writes that window's scripted
    // form, dialogs and settings.
    FormContext context = window.Context();
};

TEST_F(BrowseTest, MasterDialogPutsTheChosenPathIntoText1) {
    window.form.text1 = "/old.doc";
    // No result is queued, so the dialog comes back empty; text1 is only overwritten when a path
    // is returned.
    BrowseMaster(context);  // cancelled
    EXPECT_EQ(window.form.text1, "/old.doc");
    ASSERT_EQ(window.files.requests.size(), 1u);
    EXPECT_EQ(window.files.requests[0].title, "Select Master Word File");
    EXPECT_EQ(window.files.requests[0].flags, 0x280001);
    EXPECT_EQ(window.files.requests[0].filter,
              "Microsoft Word Files (*.doc)|*.doc|All Files (*.*)|*.*");

    window.files.QueueResult("/d/docs/master.docx");
    BrowseMaster(context);
    EXPECT_EQ(window.form.text1, "/d/docs/master.docx");
}

TEST_F(BrowseTest, AFailingDialogIsReportedWithItsLine) {
    struct FailingFiles : test::ScriptedFiles {
        std::string ShowOpen(const FileDialogRequest&) override { throw Failure("No dialog", 5); }
    } files;
    // Every port is the window's own except the file dialog, so only ShowOpen throws and the
    // report still reaches window.messages.
    FormContext failing{{window.form, window.list, window.messages, window.input, files,
                         window.folders, window.desktop, window.pump, window.settings},
                        window.lookup,
                        "Tessary",
                        ""};
    BrowseMaster(failing);
    ASSERT_EQ(window.messages.Reports().size(), 1u);
    // The report starts with the failure's text, then CRLF, then the handler's name and the line
    // number carried by the Failure.
    EXPECT_THAT(window.messages.Reports()[0].text,
                ::testing::StartsWith("No dialog\r\nin Quillfold2021/08/31.Form1.PushButton7_Click "
                                      "at line 108\r\r"));
}

TEST_F(BrowseTest, OutputFolderGetsAClosingSeparatorAndThePickIsRemembered) {
    struct Case {
        std::string picked;
        std::string text2;
    };
    // A separator is added only when the pick lacks one: "/out" becomes "/out/", while "/" and
    // "/x/" stay as they are. The stored setting is always the raw pick.
    for (const Case& c : std::vector<Case>{{"/out", "/out/"}, {"/", "/"}, {"/x/", "/x/"}}) {
        window.folders.QueueResult(c.picked);
        BrowseOutputFolder(context);
        EXPECT_EQ(window.form.text2, c.text2);
        EXPECT_EQ(window.settings.Value("LastFolderDot"), c.picked);
    }
    // The last of the three pickers opened at "/", the value stored by the second pass, so each
    // pick becomes the next start folder.
    EXPECT_EQ(window.folders.requests.back().startFolder, "/");
    EXPECT_EQ(window.folders.requests.back().prompt, "Please select folder:");
}

TEST_F(BrowseTest, CancellingThePickerChangesNothing) {
    window.settings.SaveSetting("LastFolderDot", "/kept");
    window.form.text2 = "/kept/";
    BrowseOutputFolder(context);
    EXPECT_EQ(window.folders.requests.at(0).startFolder, "/kept");
    EXPECT_EQ(window.form.text2, "/kept/");
    // Only the seeding SaveSetting is counted; a cancelled picker writes nothing.
    EXPECT_EQ(window.settings.writes.size(), 1u);
}

}  // namespace
}  // namespace tessary
