/*
 * Checks the main window's list commands against scripted ports: adding files through a
 * multi-select file dialog, the exact path lookup, and removing or clearing entries. Each fixture
 * builds a ScriptedWindow and gives the commands a FormContext made from it. The window's fakes
 * record dialog requests, list entries and shown messages. A failure thrown by a port is expected
 * to become a report in the message box, and the command then carries on with its remaining work.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "form/ListCommands.h"
#include "shell/Failure.h"
#include "support/ScriptedPorts.h"

namespace tessary {
namespace {

using test::ScriptedWindow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kNul(1, '\0');

class AddFilesTest : public ::testing::Test {
protected:
    ScriptedWindow window;
    // Declared after window on purpose: members are initialised in declaration order, so Context()
    // runs on a window that is already built.
    FormContext context = window.Context();
};

TEST_F(AddFilesTest, OpensTheMultiSelectDialogWithItsTitleFilterFlagsAndBuffer) {
    AddFiles(context);
    ASSERT_EQ(window.files.requests.size(), 1u);
    const FileDialogRequest& request = window.files.requests[0];
    EXPECT_EQ(request.title, "Add File(s) - Hold Ctrl to select multiple files");
    EXPECT_EQ(request.filter, "Word Documents (*.do*)|*.do*|All Files (*.*)|*.*");
    EXPECT_EQ(request.flags, 2621953);
    EXPECT_EQ(request.bufferSize, 30000);
    EXPECT_THAT(window.list.entries, IsEmpty());  // cancelled
    EXPECT_THAT(window.messages.shown, IsEmpty());
}

TEST_F(AddFilesTest, OneChosenFileIsAppendedExactlyAsReturned) {
    window.files.QueueResult("/in//docs/a.doc");
    AddFiles(context);
    EXPECT_THAT(window.list.entries, ElementsAre("/in//docs/a.doc"));
}

TEST_F(AddFilesTest, SeveralFilesAreJoinedToTheirFolderAndCollapsedInDialogOrder) {
    window.list.entries = {"/c.doc"};
    // A multi-select result is the folder, then each name, separated by NUL characters. Folder "/"
    // already ends in a separator, so "c.doc" becomes "/c.doc" with no doubled slash. The existing
    // "/c.doc" does not stop the duplicate from being added.
    window.files.QueueResult("/" + kNul + "c.doc" + kNul + "a.doc" + kNul + "b.doc");
    AddFiles(context);
    EXPECT_THAT(window.list.entries, ElementsAre("/c.doc", "/c.doc", "/a.doc", "/b.doc"));
}

TEST_F(AddFilesTest, TooManyFilesShowsTheHintAndAppendsNothing) {
    // The folder plus 30000 name characters gives a result longer than the bufferSize of 30000
    // that the dialog was asked for, and this case gets the hint instead of a list.
    window.files.QueueResult("/docs" + kNul + std::string(30000, 'x'));
    AddFiles(context);
    EXPECT_THAT(window.list.entries, IsEmpty());
    ASSERT_EQ(window.messages.shown.size(), 1u);
    const test::ShownMessage& box = window.messages.shown[0];
    EXPECT_EQ(box.text,
              "You've selected too many files to add.\r\rPlease try adding via the \"Add All\" "
              "button.");
    EXPECT_EQ(box.title, "Tessary");
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.icon, MessageIcon::None);
}

TEST_F(AddFilesTest, AFailingAppendIsReportedPerFileWithItsLineAndTheRestGoesOn) {
    struct FailingOnB : test::FakeList {
        void Append(const std::string& path) override {
            if (path == "/d/b.doc") throw Failure("Out of memory", 7);
            FakeList::Append(path);
        }
    } list;
    // Uses the same ports as window except the list, so reports still land in window.messages.
    FormContext failing{{window.form, list, window.messages, window.input, window.files,
                         window.folders, window.desktop, window.pump, window.settings},
                        window.lookup,
                        "Tessary",
                        ""};
    window.files.QueueResult("/d" + kNul + "a.doc" + kNul + "b.doc" + kNul + "c.doc");
    AddFiles(failing);
    // Folder "/d" lacks a closing separator, so one is added. Only b.doc fails; a.doc and c.doc
    // are still appended.
    EXPECT_THAT(list.entries, ElementsAre("/d/a.doc", "/d/c.doc"));
    ASSERT_EQ(window.messages.Reports().size(), 1u);
    EXPECT_THAT(
        window.messages.Reports()[0].text,
        ::testing::StartsWith(
            "Out of memory\r\nin Quillfold2021/08/31.Form1.PushButton1_Click at line 140\r\r"));
}

TEST(ListContainsPathTest, ComparesExactlyAndCaseSensitively) {
    test::FakeList list;
    EXPECT_FALSE(ListContainsPath(list, "/a.doc"));
    list.entries = {"/x/a.doc", "/b.doc"};
    EXPECT_TRUE(ListContainsPath(list, "/b.doc"));
    EXPECT_FALSE(ListContainsPath(list, "/x/A.doc"));
    EXPECT_FALSE(ListContainsPath(list, "/x/a.doc "));
}

class RemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.list.entries = {"a", "b", "c"};
        // Selection is 1-based: 2 is "b". The value 0, used below, means no entry is selected.
        window.list.selected = 2;
    }
    ScriptedWindow window;
    FormContext context = window.Context();
};

TEST_F(RemovalTest, DeleteKeyAndDoubleClickRemoveOnlyTheSelectedEntry) {
    // Key code 46 removes the selected entry, while 45 in the next test removes nothing.
    RemoveOnKey(context, 46);
    EXPECT_THAT(window.list.entries, ElementsAre("a", "c"));
    window.list.selected = 1;
    RemoveSelected(context);
    EXPECT_THAT(window.list.entries, ElementsAre("c"));
}

TEST_F(RemovalTest, OtherKeysAndNoSelectionRemoveNothing) {
    RemoveOnKey(context, 45);
    window.list.selected = 0;
    RemoveOnKey(context, 46);
    RemoveSelected(context);
    EXPECT_THAT(window.list.entries, ElementsAre("a", "b", "c"));
}

TEST_F(RemovalTest, TheHourglassBlocksClearDeleteAndDoubleClick) {
    window.form.pointer = kPointerHourglass;
    RemoveOnKey(context, 46);
    RemoveSelected(context);
    ClearList(context);
    EXPECT_THAT(window.list.entries, ElementsAre("a", "b", "c"));
    window.form.pointer = kPointerDefault;
    // Once the pointer is back to default, ClearList empties the list without asking, since no
    // message is shown.
    ClearList(context);
    EXPECT_THAT(window.list.entries, IsEmpty());
    EXPECT_THAT(window.messages.shown, IsEmpty());
}

}  // namespace
}  // namespace tessary
