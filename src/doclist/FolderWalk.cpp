#include "doclist/FolderWalk.h"

#include <algorithm>
#include <optional>

#include "shell/Failure.h"

namespace tessary {
namespace {

// Attributes and root flag are taken in one step, so an empty optional shows that this step
// failed.
struct LookedUp {
    int attributes = 0;
    bool root = false;
};

// A root is always walkable. Otherwise only these two exact attribute values are refused, and any
// other combination of bits is walked.
bool Walkable(const LookedUp& folder) {
    return folder.root || (folder.attributes != kAttrHiddenSystemFolder &&
                           folder.attributes != kAttrHiddenSystemLink);
}

// Turns a lookup left empty by its failed step into failure 91, so each later use fails on its
// own.
const LookedUp& Require(const std::optional<LookedUp>& folder) {
    if (!folder) throw Failure("Object variable or With block variable not set", 91);
    return *folder;
}

// Skips names of kMaxPathChars characters or more, names with bad characters or a '?', and the two
// dot entries.
bool SkipsSubFolder(const std::string& name) {
    return CharCount(name) >= kMaxPathChars || NameHasBadChars(name) ||
           name.find('?') != std::string::npos || name == "." || name == "..";
}

// Erases only the first equal entry, and nothing when folder is absent.
void DropFolder(FolderCollection& folders, const std::string& folder) {
    auto found = std::find(folders.begin(), folders.end(), folder);
    if (found != folders.end()) folders.erase(found);
}

// The folder questions and the caller's callbacks, for one walk.
struct Walk {
    FolderLookup& lookup;
    const WalkEvents& events;
};

// Steps 2.6 to 2.7: the sub-folders of one folder, under the enumeration guard.
void EnumerateSubFolders(const std::string& folder, const std::optional<LookedUp>& lookedUp,
                         FolderCollection& folders, FolderCollection& found, Walk& walk) {
    // Permission denied or path not found erases the folder from folders, which in a recursive
    // pass is the parent's found list, so it is neither walked further nor listed. Sub-folders
    // pushed before the failure stay in found.
    try {
        Require(lookedUp);
        for (const std::string& name : walk.lookup.SubFolderNames(folder)) {
            walk.events.yield();
            if (SkipsSubFolder(name)) continue;
            // Each sub-folder is held with a closing separator, as WalkedFolder holds the first
            // folder.
            found.push_back(folder + name + kPathSeparator);
        }
    } catch (const Failure& failure) {
        if (failure.number() == kFailurePermissionDenied ||
            failure.number() == kFailurePathNotFound) {
            DropFolder(folders, folder);
        }
    } catch (const std::exception&) {
        // Any other failure ends this folder's enumeration and keeps the folder.
    }
}

void ExpandOne(const std::string& folder, FolderCollection& folders, FolderCollection& found,
               Guard& guard, Walk& walk) {
    // A path that is no longer a folder, or that reaches kMaxPathChars characters, is not expanded
    // but stays in folders.
    if (guard.Test(108, [&] { return !IsFolder(folder); })) return;
    if (guard.Test(110, [&] { return CharCount(folder) >= kMaxPathChars; })) return;
    std::optional<LookedUp> lookedUp;
    guard.Step(112, [&] {
        lookedUp = LookedUp{walk.lookup.Attributes(folder), walk.lookup.IsRoot(folder)};
    });
    guard.Step(114, [&] { walk.events.yield(); });
    if (!guard.Test(116, [&] { return Walkable(Require(lookedUp)); })) return;
    EnumerateSubFolders(folder, lookedUp, folders, found, walk);
}

void AppendFound(const FolderCollection& found, FolderCollection& folders, Guard& guard,
                 Walk& walk) {
    // Only found entries that still are folders and pass Walkable are appended, so an unwalkable
    // sub-folder, which was never expanded, is dropped here too.
    for (const std::string& folder : found) {
        if (!guard.Test(154, [&] { return IsFolder(folder); })) continue;
        guard.Step(156, [&] { walk.events.yield(); });
        bool walkable = guard.Test(158, [&] {
            return Walkable({walk.lookup.Attributes(folder), walk.lookup.IsRoot(folder)});
        });
        if (walkable) guard.Step(160, [&] { folders.push_back(folder); });
    }
}

void AppendFiles(std::string folder, const std::string& pattern, const StepRunner& steps,
                 const FileFound& fileFound) {
    std::vector<std::string> names;
    // folder is a copy ending with the separator; the separator is removed for the listing and put
    // back when each path is built.
    steps(120, [&] { folder.pop_back(); });
    steps(122, [&] { names = ListFilesInFolder(folder, pattern); });
    for (const std::string& name : names) {
        bool tilde = false;
        steps(126, [&] { tilde = name.starts_with('~'); });
        if (tilde) continue;
        std::string path;
        steps(128, [&] {
            path = folder + kPathSeparator;
            path += name;
        });
        steps(132, [&] {
            // Reported only when the file exists and its attributes are not exactly the
            // hidden-archive value.
            if (FileExistsStrict(path) && GetAttributes(path) != kAttrHiddenArchiveFile) {
                fileFound(CollapseBackslashes(path));
            }
        });
        steps(134, [] {});
    }
}

// found is expanded before it is appended, so it already holds every deeper level when AppendFound
// runs, and folders ends level by level. For example, with root R holding A and B, and A holding
// A1, found becomes [A, B], the recursion adds A1, and folders ends as [R, A, B, A1].
void ExpandFolders(FolderCollection& folders, bool recurse, Walk& walk) {
    Guard guard(walk.events.stepFailed);
    FolderCollection found;
    guard.Step(100, [] {});
    guard.Step(102, [] {});
    guard.Step(104, [&] { found.clear(); });
    FolderCollection entries;
    // Iterates a copy, because a failing enumeration can erase entries from folders during the
    // loop.
    guard.Step(106, [&] { entries = folders; });
    for (const std::string& folder : entries) ExpandOne(folder, folders, found, guard, walk);
    guard.Step(150, [&] {
        if (recurse && !found.empty()) ExpandFolders(found, true, walk);
    });
    guard.Step(152, [] {});
    AppendFound(found, folders, guard, walk);
}

// False for a hidden archive file, and for a file gone since it was listed.
bool IsListedFile(const std::string& path) {
    // A failure while reading attributes counts as the file being gone.
    try {
        return GetAttributes(path) != kAttrHiddenArchiveFile;
    } catch (const Failure&) {
        return false;
    }
}

// One walked folder's files, each reported as it is read ("~" names and hidden archive files
// left out, as the window's listing does). The bare name is judged before anything is asked
// of the file, so the files of a large folder that are not wanted cost nothing more.
void ReportFolderFiles(const std::string& folder, const std::string& pattern,
                       FileEnumeration& enumeration, const TreeWalkEvents& events) {
    try {
        enumeration.EachMatchingName(folder, pattern, [&](const std::string& name) {
            // The walked folder already ends with its separator, so the path is folder plus name
            // with nothing between.
            if (name.starts_with('~') || (events.wantsName && !events.wantsName(name))) return;
            std::string path = folder + name;
            if (FileExistsStrict(path) && IsListedFile(path)) {
                events.fileFound(CollapseBackslashes(path));
            }
        });
    } catch (const Failure& failure) {
        // Only a Failure is caught: the folder is reported once, and the names still unread are
        // skipped. WalkTreeFiles then goes on with the next folder.
        events.unreadable(folder, failure.description());
    }
}

}  // namespace

std::string WalkedFolder(const std::string& folder) {
    return folder.ends_with(kPathSeparator) ? folder : folder + kPathSeparator;
}

size_t CharCount(const std::string& text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the two bytes of "é"
    // count as one character.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void GetSubDirectories2016(FolderCollection& folders, bool recurse, FolderLookup& lookup,
                           const WalkEvents& events) {
    Walk walk{lookup, events};
    ExpandFolders(folders, recurse, walk);
}

void AppendFolderFiles(const FolderCollection& folders, const std::string& pattern,
                       const StepRunner& steps, const FileFound& fileFound) {
    for (const std::string& folder : folders) {
        // Empty entries are skipped, since AppendFiles removes the last character before listing.
        if (!folder.empty()) AppendFiles(folder, pattern, steps, fileFound);
    }
}

void WalkTreeFiles(const std::string& folder, const std::string& pattern, FolderLookup& lookup,
                   FileEnumeration& enumeration, const TreeWalkEvents& events) {
    FolderCollection folders{WalkedFolder(folder)};
    // The whole tree of folder names is expanded first. Files are then reported folder by folder
    // and are never collected.
    GetSubDirectories2016(folders, true, lookup, events.walk);
    for (const std::string& level : folders) {
        if (events.passOver && events.passOver(level)) continue;
        ReportFolderFiles(level, pattern, enumeration, events);
    }
}

}  // namespace tessary
