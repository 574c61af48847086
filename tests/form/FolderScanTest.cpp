/*
 * Tests the folder scan and drop commands over a real temporary tree. ScanFolder asks for an
 * extension, offering the stored one, and stores the answer before opening the folder picker. It
 * then walks the picked folder breadth first and appends the matching files to the window's list.
 * The walk leaves out tilde names, some hidden files, FIFOs and trash folders. It does not enter
 * folders with unusable names, links, folders whose listing fails, or hidden system folders. The
 * scripted lookup injects listing failures and attributes by path. DropPaths appends dropped files
 * as they are and walks dropped folders without an extension filter.
 */
#include <fcntl.h>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "doclist/FolderWalk.h"
#include "form/Drop.h"
#include "form/FolderScan.h"
#include "support/ScriptedPorts.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;
using test::ScriptedWindow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Makes a file read-only for this user; as root, through the immutable flag.
class ReadOnlyFile {
public:
    // Mode bits alone stop a non-root user, so that case succeeds at once. Root ignores mode bits,
    // so the immutable flag is needed and ok() reports whether setting it worked.
    explicit ReadOnlyFile(const fs::path& path) : path_(path) {
        chmod(path.c_str(), 0444);
        if (geteuid() != 0) {
            ok_ = true;
            return;
        }
        ok_ = SetImmutable(true);
    }
    // The immutable flag must be cleared, or the temporary tree could not be removed afterwards.
    ~ReadOnlyFile() {
        if (geteuid() == 0) SetImmutable(false);
    }
    bool ok() const { return ok_; }

private:
    // Reads the current inode flags, sets or clears only the immutable bit, and writes them back.
    // Returns false if open or either ioctl fails.
    bool SetImmutable(bool on) {
        int fd = open(path_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }
    fs::path path_;
    bool ok_ = false;
};

class FolderScanTest : public ::testing::Test {
protected:
    // Answers the extension prompt and the folder picker, then presses the button.
    void Scan(const std::string& extension, const std::string& folder) {
        window.input.QueueAnswer(extension);
        window.folders.QueueResult(folder);
        ScanFolder(context);
    }
    std::string P(const std::string& relative) const { return (tree.path() / relative).string(); }

    test::TempDir tree;
    ScriptedWindow window;
    FormContext context = window.Context();
};

// The order is breadth first: A's own file, then B's and C's, and D's file last even though D lies
// under B.
TEST_F(FolderScanTest, AppendsTheTreeLevelByLevel) {
    tree.Write("A/a.doc");
    tree.Write("A/B/b.doc");
    tree.Write("A/B/D/d.doc");
    tree.Write("A/C/c.doc");
    Scan("doc", P("A"));
    EXPECT_THAT(window.list.entries,
                ElementsAre(P("A/a.doc"), P("A/B/b.doc"), P("A/C/c.doc"), P("A/B/D/d.doc")));
    EXPECT_THAT(window.messages.shown, IsEmpty());
}

TEST_F(FolderScanTest, UsesTheExtensionAsTyped) {
    tree.Write("A/x.txt");
    tree.Write("A/y.doc");
    tree.Write("A/z.DOCX");
    struct Case {
        std::string extension;
        std::vector<std::string> names;
    };
    // "*" takes every file and "txt" only x.txt. "doc" takes both y.doc and z.DOCX, whatever the
    // case or trailing letter. An answer with a leading dot matches nothing.
    for (const Case& c : std::vector<Case>{{"*", {"x.txt", "y.doc", "z.DOCX"}},
                                           {"txt", {"x.txt"}},
                                           {"doc", {"y.doc", "z.DOCX"}},
                                           {".doc", {}}}) {
        window.list.entries.clear();
        Scan(c.extension, P("A"));
        std::vector<std::string> expected;
        for (const std::string& name : c.names) expected.push_back(P("A/" + name));
        EXPECT_EQ(window.list.entries, expected) << c.extension;
    }
}

// Of the hidden files, only the read-only one is kept. Both tilde names and the FIFO are dropped
// as well.
TEST_F(FolderScanTest, LeavesOutTildeNamesHiddenArchiveFilesAndFifos) {
    tree.Write("A/~$x.doc");
    tree.Write("A/~x.doc");
    tree.Write("A/.hidden.doc");
    fs::path readOnlyHidden = tree.Write("A/.kept.doc");
    ASSERT_EQ(mkfifo(P("A/pipe.doc").c_str(), 0644), 0);
    ReadOnlyFile readOnly(readOnlyHidden);
    // For root this needs filesystem support for the immutable flag.
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a read-only file here";
    // Confirms that the attribute value the scan will see is the expected one before relying on
    // it.
    ASSERT_EQ(GetAttributes(readOnlyHidden.string()), 35);
    Scan("doc", P("A"));
    EXPECT_THAT(window.list.entries, ElementsAre(P("A/.kept.doc")));
}

// Folders with a control character, a '?' or invalid UTF-8 in their name are skipped. A name with
// valid multi-byte UTF-8 is entered.
TEST_F(FolderScanTest, DoesNotEnterFoldersWithBadNamesOrLinks) {
    tree.Write("A/bad\x01name/f.doc");
    tree.Write("A/what?/f.doc");
    tree.Write(
        "A/\xC3\x9C"
        "bersicht/f.doc");
    tree.Write("A/bad\xFFutf8/f.doc");
    // A symlink back to A would make the walk repeat forever if it were followed.
    fs::create_directory_symlink(P("A"), P("A/loop"));
    Scan("doc", P("A"));
    EXPECT_THAT(window.list.entries, ElementsAre(P("A/\xC3\x9C"
                                                   "bersicht/f.doc")));
}

// A permission-denied or path-not-found listing drops the folder with its whole subtree, so D
// under B is lost. Any other failure keeps the folder, and no message is shown either way.
TEST_F(FolderScanTest, DropsFoldersThatCannotBeListedAndKeepsGoing) {
    tree.Write("A/a.doc");
    tree.Write("A/B/b.doc");
    tree.Write("A/B/D/d.doc");
    tree.Write("A/C/c.doc");
    tree.Write("A/E/e.doc");
    window.lookup.failing[P("A/B")] = kFailurePermissionDenied;
    window.lookup.failing[P("A/C")] = kFailurePathNotFound;
    window.lookup.failing[P("A/E")] = kFailureGeneric;  // other failures keep the folder
    Scan("doc", P("A"));
    EXPECT_THAT(window.list.entries, ElementsAre(P("A/a.doc"), P("A/E/e.doc")));
    EXPECT_THAT(window.messages.shown, IsEmpty());
}

// A hidden system subfolder is not entered, nor its children. The same attribute on the picked
// folder itself still lets its own files be listed.
TEST_F(FolderScanTest, HiddenSystemFoldersAreNotEnteredButAPickedOneIsListed) {
    tree.Write("A/a.doc");
    tree.Write("A/S/s.doc");
    tree.Write("A/S/T/t.doc");
    window.lookup.attributes[P("A/S")] = kAttrHiddenSystemFolder;
    Scan("doc", P("A"));
    EXPECT_THAT(window.list.entries, ElementsAre(P("A/a.doc")));

    window.list.entries.clear();
    window.lookup.attributes[P("A")] = kAttrHiddenSystemLink;
    Scan("doc", P("A"));
    EXPECT_THAT(window.list.entries, ElementsAre(P("A/a.doc")));
}

// Both scans append to the same list. Only the trash folders are skipped; kept.doc beside the
// Trash folder is listed.
TEST_F(FolderScanTest, LeavesOutTheDesktopTrash) {
    tree.Write("Home/a.doc");
    tree.Write("Home/.local/share/Trash/files/deleted.doc");
    tree.Write("Home/.local/share/kept.doc");
    tree.Write("Volume/.Trash-1000/files/deleted.doc");
    tree.Write("Volume/.Trash/0/files/deleted.doc");
    Scan("doc", P("Home"));
    Scan("doc", P("Volume"));
    EXPECT_THAT(window.list.entries, ElementsAre(P("Home/a.doc"), P("Home/.local/share/kept.doc")));
}

// The list is neither cleared nor deduplicated between scans.
TEST_F(FolderScanTest, RunningTwiceAppendsTwice) {
    tree.Write("A/a.doc");
    Scan("doc", P("A"));
    Scan("doc", P("A"));
    EXPECT_THAT(window.list.entries, ElementsAre(P("A/a.doc"), P("A/a.doc")));
}

// With nothing stored, the prompt offers "doc". The answer is stored even though the picker is
// then cancelled, and a cancelled picker leaves LastFolder as it was.
TEST_F(FolderScanTest, AsksWithTheStoredExtensionAndStoresTheAnswerBeforeThePicker) {
    window.settings.SaveSetting("LastFolder", "/old");
    window.input.QueueAnswer("txt");
    ScanFolder(context);  // picker cancelled
    ASSERT_EQ(window.input.asked.size(), 1u);
    EXPECT_EQ(window.input.asked[0].prompt,
              "Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for "
              "all doc files, etc.)");
    EXPECT_EQ(window.input.asked[0].title, "Tessary");
    EXPECT_EQ(window.input.asked[0].preset, "doc");
    EXPECT_EQ(window.settings.Value("Extension"), "txt");
    ASSERT_EQ(window.folders.requests.size(), 1u);
    EXPECT_EQ(window.folders.requests[0].prompt, "Please select folder:");
    EXPECT_EQ(window.folders.requests[0].startFolder, "/old");
    EXPECT_EQ(window.settings.Value("LastFolder"), "/old");

    // Cancelling the prompt keeps the stored extension and never opens the picker.
    window.input.QueueCancel();
    ScanFolder(context);
    EXPECT_EQ(window.input.asked[1].preset, "txt");
    EXPECT_EQ(window.settings.Value("Extension"), "txt");
    EXPECT_EQ(window.folders.requests.size(), 1u);
}

TEST_F(FolderScanTest, StoresThePickedFolderAndShowsTheHourglassDuringTheWalk) {
    tree.Write("A/B/b.doc");
    std::vector<std::pair<std::string, int>> duringWalk;
    // Samples the stored folder and the pointer at each yield, that is, while the walk is under
    // way.
    window.pump.onYield = [&](int) {
        duringWalk.emplace_back(window.settings.Value("LastFolder"), window.form.pointer);
    };
    Scan("doc", P("A"));
    ASSERT_FALSE(duringWalk.empty());
    EXPECT_EQ(duringWalk.front(), std::make_pair(P("A"), kPointerHourglass));
    EXPECT_EQ(window.form.pointer, kPointerDefault);
}

TEST_F(FolderScanTest, DroppedFilesAreAppendedUnchangedAndFoldersWalkedInOrder) {
    tree.Write("A/one.txt");
    tree.Write("A/~skip.doc");
    tree.Write("A/B/two.doc");
    tree.Write("Z/three.bin");
    // The missing tilde path is appended unchanged, twice, and in drop order. Dropped folders take
    // every extension but still skip "~skip.doc".
    DropPaths(context, {"/gone//~x.doc", P("A"), P("Z"), "/gone//~x.doc"});
    EXPECT_THAT(window.list.entries, ElementsAre("/gone//~x.doc", P("A/one.txt"), P("A/B/two.doc"),
                                                 P("Z/three.bin"), "/gone//~x.doc"));
    // AcceptsDrag accepts exactly when its argument is true.
    EXPECT_TRUE(AcceptsDrag(true));
    EXPECT_FALSE(AcceptsDrag(false));
}

}  // namespace
}  // namespace tessary
