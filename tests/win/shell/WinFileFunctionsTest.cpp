/*
 * Checks the program's Win32 file helpers against a real temporary folder: listing by pattern,
 * strict and loose existence tests, attribute reads, sub-folder and root lookup, special folders,
 * the character rule for names and file identity. Each test builds its files through TempDir, sets
 * Win32 attributes directly where it needs them, and compares the helpers' answers with what the
 * system holds. Errors arrive as a thrown Failure carrying a number, which the missing-path test
 * reads. Names pass in and out as UTF-8, so names outside the code page are expected to come back
 * byte for byte.
 */
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "shell/Failure.h"
#include "shell/FileIdentity.h"
#include "shell/FsPath.h"
#include "shell/Paths.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {

using test::TempDir;

// The ANSI entry point reads path in the current code page, so the names given here are plain
// ASCII; an ASSERT in a void helper returns from the helper only, not from the calling test.
void SetAttributes(const std::string& path, DWORD attributes) {
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), attributes)) << path;
}

TEST(WinFileFunctions, HiddenSystemAndReadOnlyFilesAreListedAndOpenWithoutAccess) {
    TempDir dir;
    std::string hidden = dir.Write("hidden.doc").string();
    std::string system = dir.Write("system.doc").string();
    std::string readOnly = dir.Write("read-only.doc").string();
    dir.Write("plain.doc");
    dir.MakeDir("folder.doc");
    SetAttributes(hidden, FILE_ATTRIBUTE_HIDDEN);
    SetAttributes(system, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    SetAttributes(readOnly, FILE_ATTRIBUTE_READONLY);

    // folder.doc matches the pattern but is a directory, so its absence from the expected list
    // shows that only files are listed, hidden and system ones included.
    std::vector<std::string> names = ListFilesInFolder(dir.str(), "*.doc");
    // Sorted so the comparison doesn't depend on the order in which the system enumerates the
    // folder.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"hidden.doc", "plain.doc", "read-only.doc", "system.doc"}));
    // A read-only file must still count as existing under the strict test.
    EXPECT_TRUE(FileExistsStrict(readOnly));
    // Masked so that any other bits the system reports don't break the comparison.
    EXPECT_EQ(GetAttributes(system) & (kAttrHidden | kAttrSystem), kAttrHidden | kAttrSystem);
    EXPECT_EQ(GetAttributes(readOnly) & kAttrReadOnly, kAttrReadOnly);
    EXPECT_EQ(GetAttributes(dir.str() + "\\folder.doc") & kAttrDirectory, kAttrDirectory);
    SetAttributes(readOnly, FILE_ATTRIBUTE_NORMAL);  // so the folder can be removed
}

// The strict test is true only for a file: the folder, the folder with a trailing backslash, a
// missing name and an empty path all give false.
TEST(WinFileFunctions, FileExistsStrictOpensFilesOnly) {
    TempDir dir;
    std::string file = dir.Write("a.doc").string();
    EXPECT_TRUE(FileExistsStrict(file));
    EXPECT_FALSE(FileExistsStrict(dir.str()));
    EXPECT_FALSE(FileExistsStrict(dir.str() + "\\"));
    EXPECT_FALSE(FileExistsStrict(dir.str() + "\\missing.doc"));
    EXPECT_FALSE(FileExistsStrict(""));
    // The loose test on a drive letter expected not to exist must give false rather than throw.
    EXPECT_FALSE(FileExists("Q:\\no-such-drive\\a.doc"));
}

// A missing last name, a missing drive and a missing parent are each expected to give the same
// kFailurePathNotFound, whichever Win32 error the system reports for each.
TEST(WinFileFunctions, MissingPathsRaisePathNotFound) {
    TempDir dir;
    for (const std::string& path :
         {dir.str() + "\\missing", std::string("Q:\\nowhere"), dir.str() + "\\missing\\deeper"}) {
        try {
            GetAttributes(path);
            // Reached only if GetAttributes returned instead of throwing; the path tells which
            // case it was.
            ADD_FAILURE() << path;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), kFailurePathNotFound) << path;
        }
    }
    // A listing of a missing folder throws too, rather than returning an empty vector.
    EXPECT_THROW(ListFilesInFolder(dir.str() + "\\missing", "*.doc"), Failure);
}

TEST(WinFolderLookup, SubFoldersRootsAndAttributes) {
    TempDir dir;
    dir.MakeDir("b");
    dir.MakeDir("a");
    dir.Write("file.txt");
    FolderLookup& lookup = SystemFolderLookup();
    std::vector<std::string> names = lookup.SubFolderNames(dir.str());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    // A trailing backslash must not change the answer.
    EXPECT_EQ(lookup.SubFolderNames(dir.str() + "\\"), lookup.SubFolderNames(dir.str()));
    // Only a drive's root counts as a root, and an empty path is not one.
    EXPECT_TRUE(lookup.IsRoot("C:\\"));
    EXPECT_FALSE(lookup.IsRoot("C:\\Windows"));
    EXPECT_FALSE(lookup.IsRoot(""));
}

TEST(WinSpecialFolder, DesktopResolvesAndUnknownNumbersGiveNothing) {
    // Number 0 is expected to be the desktop, which must exist as a folder; GetDesktopFolder gives
    // the same path with a trailing backslash.
    std::string desktop = GetSpecialFolder(0);
    ASSERT_FALSE(desktop.empty());
    EXPECT_TRUE(IsFolder(desktop));
    EXPECT_EQ(GetDesktopFolder(), desktop + "\\");
    // A number the lookup doesn't know yields an empty string, not a throw.
    EXPECT_EQ(GetSpecialFolder(0x7777), "");
}

TEST(WinFileFunctions, NamesOutsideTheCodePageAreListedAndFoundAsUtf8) {
    TempDir dir;
    const std::string folder = dir.str() + "\\Ordner \xc3\xbc \xe6\x96\x87\xe4\xbb\xb6";
    const std::string name = "Vertrag \xc3\x9f \xe4\xb8\xbb.doc";
    // Created through FsPath and std::filesystem, not through the helpers under test, so each
    // helper must take and give back the same UTF-8 bytes.
    std::filesystem::create_directory(FsPath(folder));
    std::ofstream(FsPath(folder + "\\" + name)) << "x";

    EXPECT_EQ(ListFilesInFolder(folder, "*.doc"), std::vector<std::string>{name});
    // The sub-folder listing returns exactly the bytes the folder was created with.
    EXPECT_EQ(SystemFolderLookup().SubFolderNames(dir.str()),
              std::vector<std::string>{"Ordner \xc3\xbc \xe6\x96\x87\xe4\xbb\xb6"});
    EXPECT_TRUE(IsFolder(folder));
    EXPECT_TRUE(FileExists(folder + "\\" + name));
    EXPECT_TRUE(FileExistsStrict(folder + "\\" + name));
    EXPECT_EQ(GetAttributes(folder) & kAttrDirectory, kAttrDirectory);
}

// Names are UTF-8 whatever the code page, so the rule goes by code point.
TEST(WinNameHasBadChars, TestsCodePointsOfUtf8Names) {
    struct Name {
        std::string name;
        bool bad;
    };
    // Each case pairs a name with whether it must be refused; the empty name is allowed.
    const std::vector<Name> cases = {
        {"", false},         {"Reports 2021", false}, {"a?b", true},
        {"tab\there", true}, {"del\x7f", true},       {"\xc2\x81", true},
        {"\xc2\x9f", true},  {"caf\xc3\xa9", false},  {"\xe6\x96\x87", false},
        {"\x81", true},
    };
    // The name is printed on failure to show which case broke.
    for (const Name& c : cases) EXPECT_EQ(NameHasBadChars(c.name), c.bad) << c.name;
}

// Windows volumes ignore case: two spellings of a name are one file, which only the file's
// identity shows.
TEST(WinFileIdentity, TwoSpellingsOfANameAreOneFile) {
    TempDir dir;
    const std::string file = dir.Write("Report.docx", "same").string();
    const std::string other = dir.Write("other.docx", "same").string();
    ASSERT_TRUE(IdentityOf(file));
    EXPECT_EQ(IdentityOf(dir.str() + "\\REPORT.DOCX"), IdentityOf(file));
    // A folder with and without its trailing backslash has one identity.
    EXPECT_EQ(IdentityOf(dir.str()), IdentityOf(dir.str() + "\\"));
    // Both files hold the same contents, so differing identities show the comparison isn't by
    // content.
    EXPECT_NE(IdentityOf(other), IdentityOf(file));
    // A missing file has no identity rather than throwing.
    EXPECT_EQ(IdentityOf(dir.str() + "\\missing.docx"), std::nullopt);
}

}  // namespace
}  // namespace tessary
