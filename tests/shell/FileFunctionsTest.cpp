/*
 * Tests the path helpers: existence checks for files and folders, the desktop folder, and
 * ListFilesInFolder with its FileEnumeration port. Failures are checked by number through
 * FailureNumberOf. A denied enumeration shows that ListFilesInFolder passes the folder on with a
 * closing separator and lets the enumeration's failure through. A POSIX-only test pins the sorted
 * order and which directory entries count as files.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "shell/Failure.h"
#include "shell/Paths.h"
#include "support/TestSupport.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tessary {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::string Native(const fs::path& path) { return path.string(); }

std::string WithSeparator(const TempDir& dir) { return dir.str() + kPathSeparator; }

int FailureNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure.number();
    }
    // 0 means nothing was thrown; any exception other than Failure escapes to the test.
    return 0;
}

TEST(FileFunctions, ExistenceTestsTellFilesFoldersAndMissingPaths) {
    TempDir dir;
    std::string file = Native(dir.Write("a.doc"));
    std::string folder = Native(dir.MakeDir("sub"));
    std::string missing = Native(dir.path() / "missing.doc");

    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(missing));
    EXPECT_FALSE(FileExists(""));

    EXPECT_TRUE(IsFolder(folder));
    // A closing separator does not stop a folder from being recognised.
    EXPECT_TRUE(IsFolder(folder + kPathSeparator));
    EXPECT_FALSE(IsFolder(file));
    EXPECT_FALSE(IsFolder(missing));
    EXPECT_FALSE(IsFolder(""));

    EXPECT_TRUE(FileExistsStrict(file));
    // Unlike FileExists, the strict check rejects a folder. The POSIX test below shows it also
    // rejects a FIFO that FileExists accepts.
    EXPECT_FALSE(FileExistsStrict(folder));
    EXPECT_FALSE(FileExistsStrict(missing));
    EXPECT_FALSE(FileExistsStrict(""));
}

TEST(FileFunctions, DesktopFolderEndsWithOneAddedSeparator) {
    std::string desktop = GetDesktopFolder();
    ASSERT_GE(desktop.size(), 2u);
    EXPECT_EQ(desktop.back(), kPathSeparator);
    // Exactly one closing separator: the character before it is not a separator too.
    EXPECT_NE(desktop[desktop.size() - 2], kPathSeparator);
    EXPECT_TRUE(IsFolder(desktop));
}

TEST(ListFilesInFolder, ListsEveryMatchingFileWithOrWithoutClosingSeparatorWholeOrStreamed) {
    TempDir dir;
    std::vector<std::string> expected;
    for (int i = 0; i < 120; ++i) {
        // Zero-padding to three digits makes name order equal creation order, file000 to file119.
        std::string name = "file" +
                           std::string(i < 10    ? "00"
                                       : i < 100 ? "0"
                                                 : "") +
                           std::to_string(i) + ".doc";
        dir.Write(name);
        expected.push_back(name);
    }
    dir.Write("notes.txt");
    // A non-matching file and a folder whose name matches must both be left out.
    dir.MakeDir("folder.doc");

    std::vector<std::string> plain = ListFilesInFolder(dir.str(), "*.doc");
    std::vector<std::string> closed = ListFilesInFolder(WithSeparator(dir), "*.doc");
    std::vector<std::string> streamed;
    SystemFileEnumeration().EachMatchingName(
        WithSeparator(dir), "*.doc", [&](const std::string& name) { streamed.push_back(name); });
    // Compared before any sorting: streaming yields the same names in the same order as the whole
    // list.
    EXPECT_EQ(streamed, SystemFileEnumeration().MatchingNames(WithSeparator(dir), "*.doc"));
    std::sort(plain.begin(), plain.end());
    std::sort(closed.begin(), closed.end());
    EXPECT_EQ(plain, expected);
    EXPECT_EQ(closed, expected);
}

TEST(ListFilesInFolder, NoMatchGivesAnEmptyList) {
    TempDir dir;
    dir.Write("a.txt");
    EXPECT_TRUE(ListFilesInFolder(dir.str(), "*.doc").empty());
    EXPECT_TRUE(ListFilesInFolder(dir.MakeDir("empty").string(), "*.*").empty());
}

TEST(ListFilesInFolder, MissingOrEmptyFolderRaisesPathNotFound) {
    TempDir dir;
    std::string missing = Native(dir.path() / "missing");
    EXPECT_EQ(FailureNumberOf([&] { ListFilesInFolder(missing, "*.doc"); }), kFailurePathNotFound);
    // An empty folder path raises the same failure as a missing one.
    EXPECT_EQ(FailureNumberOf([] { ListFilesInFolder("", "*.doc"); }), kFailurePathNotFound);
}

// An enumeration that fails the way a folder without access does.
class DeniedEnumeration : public FileEnumeration {
public:
    std::vector<std::string> MatchingNames(const std::string& folder, const std::string&) override {
        seen = folder;
        throw Failure("Permission denied", kFailurePermissionDenied);
    }
    std::string seen;
};

TEST(ListFilesInFolder, EnumerationFailureReachesTheCaller) {
    DeniedEnumeration denied;
    EXPECT_EQ(FailureNumberOf([&] { ListFilesInFolder("locked", "*.doc", denied); }),
              kFailurePermissionDenied);
    // The folder reaches the enumeration with one separator appended.
    EXPECT_EQ(denied.seen, std::string("locked") + kPathSeparator);
}

#ifndef _WIN32
TEST(ListFilesInFolder, PosixListingIsSortedAndSkipsWhatIsNoRegularFile) {
    TempDir dir;
    dir.Write("b.doc");
    dir.Write(".hidden.doc");
    dir.Write("A.DOC");
    dir.Write("c.docx");
    fs::create_symlink(dir.path() / "b.doc", dir.path() / "link.doc");
    fs::create_symlink(dir.path() / "gone", dir.path() / "dangling.doc");
    ASSERT_EQ(mkfifo((dir.path() / "pipe.doc").c_str(), 0600), 0);

    // The FIFO must neither block nor be listed; a link to a file is a file.
    std::vector<std::string> names = ListFilesInFolder(dir.str(), "*.doc");
    // Plain byte order puts ".hidden.doc" and "A.DOC" before lower-case names. The upper-case name
    // and c.docx both match "*.doc", the link to a file counts, and the dangling link is left out.
    EXPECT_EQ(names,
              (std::vector<std::string>{".hidden.doc", "A.DOC", "b.doc", "c.docx", "link.doc"}));
    EXPECT_FALSE(FileExistsStrict(Native(dir.path() / "pipe.doc")));
    EXPECT_TRUE(FileExists(Native(dir.path() / "pipe.doc")));
}
#endif

}  // namespace
}  // namespace tessary
