/*
 * Tests WalkTreeFiles over real temporary trees by recording every callback in TreeWalkTest's
 * members: files found, failed steps, unreadable levels and the number of yields. Tests steer the
 * walk through passOver, wantsName, onYield (called at each yield with its count) and enumeration.
 * enumeration defaults to the system listing and can be replaced with ListingFailingAfterOneName
 * to make a folder fail part way through.
 */
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "doclist/FolderWalk.h"
#include "shell/Failure.h"
#include "support/ScriptedPorts.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The walk of a whole tree without a window, as tessary-insert runs it: every callback
// recorded.
class TreeWalkTest : public ::testing::Test {
protected:
    void Walk(const std::string& folder) {
        // The events are built from the members on each call, so tests set passOver, wantsName,
        // onYield and enumeration before calling Walk.
        TreeWalkEvents events{{[this] {
                                   ++yields;
                                   if (onYield) onYield(yields);
                               },
                               [this](int line, const std::string& description) {
                                   failedSteps.push_back(std::to_string(line) + " " + description);
                               }},
                              [this](const std::string& file) { files.push_back(file); },
                              [this](const std::string& level, const std::string& description) {
                                  unreadable.push_back(level + ": " + description);
                              },
                              passOver,
                              wantsName};
        WalkTreeFiles(folder, "*.*", lookup, *enumeration, events);
    }
    // Full path of a name under the temporary tree, in the form the walk reports files.
    std::string P(const std::string& relative) const { return (tree.path() / relative).string(); }

    test::TempDir tree;
    test::ScriptedFolderLookup lookup;
    FileEnumeration* enumeration = &SystemFileEnumeration();
    std::function<bool(const std::string&)> passOver;
    std::function<bool(const std::string&)> wantsName;
    std::function<void(int)> onYield;
    int yields = 0;
    std::vector<std::string> files;
    std::vector<std::string> failedSteps;
    std::vector<std::string> unreadable;
};

TEST_F(TreeWalkTest, ReportsTheFilesLevelByLevelAndPassesOverFoldersAndNamesTheCallerDoesNotWant) {
    tree.Write("A/a.doc");
    tree.Write("A/~skip.doc");
    tree.Write("A/B/b.doc");
    tree.Write("A/B/D/d.doc");
    tree.Write("A/C/c.doc");
    tree.Write("A/notes.txt");
    // passOver receives levels with a trailing slash, so the comparison uses "A/C/".
    passOver = [this](const std::string& level) { return level == P("A/C/"); };
    wantsName = [](const std::string& name) { return name.ends_with(".doc"); };
    Walk(P("A"));
    // C is passed over and notes.txt is refused by wantsName; ~skip.doc is left out even though
    // wantsName accepts it. The order shows that a.doc is reported before the walk goes into B and
    // then D.
    EXPECT_THAT(files, ElementsAre(P("A/a.doc"), P("A/B/b.doc"), P("A/B/D/d.doc")));
    EXPECT_GT(yields, 0);
    EXPECT_THAT(failedSteps, IsEmpty());
    EXPECT_THAT(unreadable, IsEmpty());
}

TEST_F(TreeWalkTest, AFolderGoneDuringTheWalkIsToldAndTheWalkGoesOn) {
    tree.Write("A/a.doc");
    tree.Write("A/B/b.doc");
    // The fourth yield comes once B has been found and checked, before it is looked up.
    onYield = [this](int yield) {
        // Removing B at that point makes its look-up fail. That gives one failed step and one
        // unreadable report for A/B/, and a.doc is still reported.
        if (yield == 4) std::filesystem::remove_all(P("A/B"));
    };
    Walk(P("A"));
    EXPECT_THAT(files, ElementsAre(P("A/a.doc")));
    ASSERT_EQ(failedSteps.size(), 1u);
    // 158 is the step number the walk reports for the look-up that failed.
    EXPECT_THAT(failedSteps[0], ::testing::StartsWith("158 "));
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_THAT(unreadable[0], ::testing::StartsWith(P("A/B/") + ": "));
}

// The real listing, which fails as a folder gone unreadable does once it has read one name.
class ListingFailingAfterOneName : public FileEnumeration {
public:
    // Returns nothing; the test's expectations rely on the walk listing through EachMatchingName.
    std::vector<std::string> MatchingNames(const std::string&, const std::string&) override {
        return {};
    }
    void EachMatchingName(const std::string& folder, const std::string& pattern,
                          const NameFound& found) override {
        // The first name is passed on to found and the second throws the Failure, so exactly one
        // name gets out before the error.
        int handedOn = 0;
        SystemFileEnumeration().EachMatchingName(folder, pattern, [&](const std::string& name) {
            if (handedOn++ == 1) throw Failure("Input/output error", kFailurePermissionDenied);
            found(name);
        });
    }
};

TEST_F(TreeWalkTest, FilesAreReportedAsTheListingReadsThemAndAFailurePartWayIsTold) {
    tree.Write("A/a.doc");
    tree.Write("A/b.doc");
    ListingFailingAfterOneName failing;
    enumeration = &failing;
    Walk(P("A"));
    EXPECT_THAT(files, ElementsAre(P("A/a.doc")));
    // The failure is reported against the level A/ with the Failure's text.
    EXPECT_THAT(unreadable, ElementsAre(P("A/") + ": Input/output error"));
}

}  // namespace
}  // namespace tessary
