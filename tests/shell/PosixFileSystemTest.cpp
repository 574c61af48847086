// The POSIX half: attribute bits, the folder walk's lookup, the desktop folder, and what
// only an unprivileged user sees (root ignores permission bits).
#ifndef _WIN32
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "shell/Failure.h"
#include "shell/FileIdentity.h"
#include "shell/Paths.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnvironment;
using test::TempDir;

// This value is used as both the group id and the user id that the child takes on.
constexpr int kNobody = 65534;

// Runs action in a child process as an unprivileged user and returns its exit code.
int ExitCodeAsUnprivileged(const std::function<int()>& action) {
    // The child leaves through _exit, so the parent's atexit handlers and stdio buffers copied by
    // fork do not run twice.
    pid_t child = fork();
    if (child == 0) {
        // Only root needs to drop privileges. The group is set before the user because a process
        // that has given up root may no longer change its group. Exit code 99 reports that the
        // drop failed, and the permission test skips on it.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(99);
        _exit(action());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives -1. WEXITSTATUS keeps only the low eight bits, so any value
    // passed back must fit in a byte.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns the number of a Failure thrown by action, or 0 if action returned. Other exception types
// pass through.
int FailureNumber(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}

// The expectations are as follows. A regular file is archive, a leading dot adds hidden, and a
// trailing "/" or "/." does not change a folder's result. A symlink is a reparse point plus the
// kind of its target, or nothing more when the target is missing. A FIFO gets no attribute at all.
TEST(PosixAttributes, ComeFromTheModeAndTheName) {
    TempDir dir;
    dir.Write("a.doc");
    dir.Write(".hidden.doc");
    dir.MakeDir("folder");
    dir.MakeDir(".config");
    // Only ".Trash", ".Trash-1000" and ".local/share/Trash" are expected to be system folders.
    // ".Trash-x" and the dotless "Trash" are not. ".Trash-0", written below as a file, is hidden
    // but not system.
    for (const char* trashLike :
         {".Trash", ".Trash-1000", ".Trash-x", ".local/share/Trash", "Trash"}) {
        fs::create_directories(dir.path() / trashLike);
    }
    dir.Write(".Trash-0");
    fs::create_symlink(dir.path() / "a.doc", dir.path() / "file-link");
    fs::create_symlink(dir.path() / "folder", dir.path() / "folder-link");
    fs::create_symlink(dir.path() / "gone", dir.path() / "dangling");
    ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0600), 0);

    struct Case {
        std::string relative;
        int attributes;
    };
    const std::vector<Case> cases = {
        {"a.doc", kAttrArchive},
        {".hidden.doc", kAttrArchive | kAttrHidden},
        {"folder", kAttrDirectory},
        {"folder/", kAttrDirectory},
        {".config", kAttrDirectory | kAttrHidden},
        {".config/", kAttrDirectory | kAttrHidden},
        {"file-link", kAttrReparsePoint | kAttrArchive},
        {"folder-link", kAttrReparsePoint | kAttrDirectory},
        {"dangling", kAttrReparsePoint},
        {"pipe", 0},
        {"folder/.", kAttrDirectory},
        // The desktop trash is a system folder; look-alikes are not.
        {".Trash", kAttrDirectory | kAttrHidden | kAttrSystem},
        {".Trash-1000/", kAttrDirectory | kAttrHidden | kAttrSystem},
        {".local/share/Trash", kAttrDirectory | kAttrHidden | kAttrSystem},
        {".Trash-x", kAttrDirectory | kAttrHidden},
        {".Trash-0", kAttrArchive | kAttrHidden},
        {"Trash", kAttrDirectory},
    };
    for (const Case& c : cases) {
        // The relative part is appended as text, so its trailing "/" or "/." reaches GetAttributes
        // unchanged.
        EXPECT_EQ(GetAttributes(dir.str() + "/" + c.relative), c.attributes) << c.relative;
    }
}

// Two names of one file have one identity, as two spellings of a name do on a volume that
// ignores case; two files with equal content do not.
TEST(FileIdentity, NamesOneFileWhateverThePathSays) {
    TempDir dir;
    const std::string file = dir.Write("Report.docx", "same").string();
    const std::string twin = dir.Write("twin.docx", "same").string();
    // The hard link's name differs from the file's only in case. On a case-sensitive volume it is
    // a second name of the same file.
    fs::create_hard_link(file, dir.path() / "report.docx");
    fs::create_symlink(file, dir.path() / "link.docx");
    // Without this check, the equalities below could pass by comparing two empty optionals.
    ASSERT_TRUE(IdentityOf(file));
    EXPECT_EQ(IdentityOf(dir.str() + "/report.docx"), IdentityOf(file));
    EXPECT_EQ(IdentityOf(dir.str() + "/link.docx"), IdentityOf(file));
    EXPECT_NE(IdentityOf(twin), IdentityOf(file));
    EXPECT_EQ(IdentityOf(dir.str() + "/missing.docx"), std::nullopt);
    EXPECT_EQ(IdentityOf(""), std::nullopt);
}

// A path that runs through a regular file, and the empty path, are expected to fail like a missing
// one.
TEST(PosixAttributes, MissingPathsRaisePathNotFound) {
    TempDir dir;
    std::string file = dir.Write("a.doc").string();
    for (const std::string& path :
         {dir.str() + "/missing", file + "/below-a-file", std::string()}) {
        EXPECT_EQ(FailureNumber([&] { GetAttributes(path); }), kFailurePathNotFound) << path;
    }
}

TEST(PosixAttributes, UnprivilegedUserSeesReadOnlyAndDeniedPaths) {
    // The first child only probes whether dropping root works at all.
    if (ExitCodeAsUnprivileged([] { return 0; }) == 99) GTEST_SKIP() << "cannot drop root";
    TempDir dir;
    // Execute permission for others lets the unprivileged child reach files inside the folder.
    // Without it, every lookup would be denied and the read-only check could not run.
    fs::permissions(dir.path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::path readOnly = dir.Write("read-only.doc");
    fs::permissions(readOnly,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::path locked = dir.MakeDir("locked");
    dir.Write("locked/inside.doc");
    // With no permission bits, listing the folder, looking up its sub-folders and reading
    // attributes inside it are all expected to fail with permission denied. FileExistsStrict is
    // expected to answer false instead of throwing.
    fs::permissions(locked, fs::perms::none);

    // The attribute value comes back as the child's exit status.
    EXPECT_EQ(ExitCodeAsUnprivileged([&] { return GetAttributes(readOnly.string()); }),
              kAttrArchive | kAttrReadOnly);
    EXPECT_EQ(ExitCodeAsUnprivileged([&] {
                  return FailureNumber([&] { ListFilesInFolder(locked.string(), "*.*"); });
              }),
              kFailurePermissionDenied);
    EXPECT_EQ(
        ExitCodeAsUnprivileged([&] {
            return FailureNumber([&] { SystemFolderLookup().SubFolderNames(locked.string()); });
        }),
        kFailurePermissionDenied);
    EXPECT_EQ(ExitCodeAsUnprivileged([&] {
                  return FailureNumber([&] { GetAttributes((locked / "inside.doc").string()); });
              }),
              kFailurePermissionDenied);
    EXPECT_EQ(ExitCodeAsUnprivileged(
                  [&] { return FileExistsStrict((locked / "inside.doc").string()) ? 1 : 0; }),
              0);
}

// Only real sub-folders are listed, sorted and with hidden ones included. The link to "/" would
// send a walk that follows links across the whole file system.
TEST(SystemFolderLookup, ListsRealSubFoldersSortedAndNeverLinks) {
    TempDir dir;
    dir.MakeDir("b");
    dir.MakeDir("a/inner");
    dir.MakeDir(".hidden");
    dir.Write("file.txt");
    fs::create_symlink(dir.path() / "a", dir.path() / "link-to-a");
    fs::create_symlink("/", dir.path() / "link-to-root");

    FolderLookup& lookup = SystemFolderLookup();
    EXPECT_EQ(lookup.SubFolderNames(dir.str()), (std::vector<std::string>{".hidden", "a", "b"}));
    EXPECT_EQ(lookup.SubFolderNames(dir.str() + "/"), lookup.SubFolderNames(dir.str()));
    // A picked folder that is itself a link is walked.
    EXPECT_EQ(lookup.SubFolderNames(dir.str() + "/link-to-a"), (std::vector<std::string>{"inner"}));
    // A regular file is refused like a missing folder.
    EXPECT_EQ(FailureNumber([&] { lookup.SubFolderNames(dir.str() + "/missing"); }),
              kFailurePathNotFound);
    EXPECT_EQ(FailureNumber([&] { lookup.SubFolderNames(dir.str() + "/file.txt"); }),
              kFailurePathNotFound);
}

// Only strings made of slashes name the root. The empty string does not.
TEST(SystemFolderLookup, OnlySlashesNameTheRoot) {
    FolderLookup& lookup = SystemFolderLookup();
    EXPECT_TRUE(lookup.IsRoot("/"));
    EXPECT_TRUE(lookup.IsRoot("//"));
    EXPECT_FALSE(lookup.IsRoot("/home"));
    EXPECT_FALSE(lookup.IsRoot("/home/"));
    EXPECT_FALSE(lookup.IsRoot(""));
}

// The expectations run in order. With no folder the result is HOME, and an existing Desktop folder
// is taken next. Once user-dirs.dirs names another folder, HOME is returned while that folder is
// missing, even though Desktop still exists. Once the named folder is created, it is returned.
TEST(SpecialFolder, DesktopIsTheXdgFolderWhenItExistsElseHome) {
    TempDir home;
    ScopedEnvironment environment;
    environment.Set("HOME", home.str());
    environment.Set("XDG_CONFIG_HOME", home.str() + "/config");

    EXPECT_EQ(GetSpecialFolder(0), home.str()) << "no desktop folder at all";
    home.MakeDir("Desktop");
    EXPECT_EQ(GetSpecialFolder(0), home.str() + "/Desktop");

    home.Write("config/user-dirs.dirs",
               "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    EXPECT_EQ(GetSpecialFolder(0), home.str()) << "configured folder is missing";
    home.MakeDir("Schreibtisch");
    EXPECT_EQ(GetSpecialFolder(0), home.str() + "/Schreibtisch");
    // GetDesktopFolder gives the same folder with a trailing slash.
    EXPECT_EQ(GetDesktopFolder(), home.str() + "/Schreibtisch/");

    // Any number other than 0 is expected to give an empty string.
    EXPECT_EQ(GetSpecialFolder(5), "");
}

}  // namespace
}  // namespace tessary
#endif
