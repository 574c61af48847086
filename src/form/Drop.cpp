/*
 * Handles paths dropped on the list. A path that is not a folder is appended as it is. A folder is
 * walked with the window's walk events, and each file of the collected folders is appended.
 */
#include "form/Drop.h"

#include "form/ErrorBoundary.h"
#include "form/FolderScan.h"

namespace tessary {
namespace {

bool IsDroppedFolder(const std::string& path) {
    // A path counts as a folder only when IsFolder holds and its attributes also carry the
    // directory bit.
    return IsFolder(path) && (GetAttributes(path) & kAttrDirectory) != 0;
}

void DropOne(FormContext& context, const std::string& path) {
    if (!IsDroppedFolder(path)) {
        context.list.Append(path);
        return;
    }
    FolderCollection folders{WalkedFolder(path)};
    GetSubDirectories2016(folders, true, context.lookup, WindowWalkEvents(context));
    AppendFolderFiles(folders, "*.*", PlainSteps(),
                      [&](const std::string& file) { context.list.Append(file); });
}

}  // namespace

bool AcceptsDrag(bool offersFileList) { return offersFileList; }

void DropPaths(FormContext& context, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Each path gets its own error boundary, so a failing path is reported and the rest still
        // drop.
        RunAtBoundary(context.messages, WindowEvent::Drop, [&] { DropOne(context, path); });
    }
}

}  // namespace tessary
