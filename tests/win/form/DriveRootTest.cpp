// A drive root picked or dropped is walked with its sub-folders. The drive is an empty one
// the test run provides (TESSARY_TEST_DRIVE, "T:" for instance); its root carries the hidden
// and system attributes a real drive root has, which make any other folder unwalkable.
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "form/Drop.h"
#include "form/FolderScan.h"
#include "shell/FsPath.h"
#include "support/ScriptedPorts.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kDriveRootAttributes = kAttrHidden | kAttrSystem | kAttrDirectory;

// The test drive's root with a small tree in it, emptied again at the end.
class DriveTree {
public:
    DriveTree() {
        const char* drive = std::getenv("TESSARY_TEST_DRIVE");
        if (!drive || !*drive) return;
        root_ = std::string(drive) + "\\";
        Write("top.doc");
        Write("Reports\\2021\\deep.doc");
    }
    ~DriveTree() {
        std::error_code ignored;
        for (const char* name : {"top.doc", "Reports"})
            fs::remove_all(FsPath(root_ + name), ignored);
    }
    // "T:\", or "" when the run provides no test drive.
    const std::string& Root() const { return root_; }

private:
    void Write(const std::string& relative) {
        const fs::path path = FsPath(root_ + relative);
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    std::string root_;
};

struct DriveRootCase {
    const char* name;
    void (*walk)(FormContext&, test::ScriptedWindow&, const std::string& root);
};

const DriveRootCase kCases[] = {
    {"picked",
     [](FormContext& context, test::ScriptedWindow& window, const std::string& root) {
         window.input.QueueAnswer("doc");
         window.folders.QueueResult(root);
         ScanFolder(context);
     }},
    {"dropped", [](FormContext& context, test::ScriptedWindow&,
                   const std::string& root) { DropPaths(context, {root}); }},
};

TEST(DriveRoot, IsWalkedWithItsSubFoldersWhetherPickedOrDropped) {
    for (const DriveRootCase& c : kCases) {
        DriveTree tree;
        const std::string& root = tree.Root();
        if (root.empty()) GTEST_SKIP() << "TESSARY_TEST_DRIVE names no drive for this test";
        test::ScriptedWindow window;
        window.lookup.attributes[root.substr(0, 2)] = kDriveRootAttributes;
        FormContext context = window.Context();

        c.walk(context, window, root);
        EXPECT_THAT(window.list.entries,
                    ElementsAre(root + "top.doc", root + "Reports\\2021\\deep.doc"))
            << c.name;
        EXPECT_THAT(window.messages.shown, IsEmpty()) << c.name;
    }
}

}  // namespace
}  // namespace tessary
