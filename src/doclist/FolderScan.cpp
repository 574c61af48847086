/*
 * Brings a folder's files into the document list in two ways. The button asks for an extension and
 * a folder, saves both as settings, and walks the tree under one Guard of numbered steps with the
 * hourglass shown. A drop appends plain files as they are and walks dropped folders with "*.*"
 * without a guard or pointer change. Each dropped path runs under its own RunAtBoundary, so one
 * failing path does not stop the rest.
 */
#include "doclist/FolderScan.h"

#include "doclist/FolderWalk.h"

namespace tessary {
namespace {

const char* const kExtensionPrompt =
    "Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for all doc "
    "files, etc.)";

std::string AskExtension(ListContext& context, Guard& guard) {
    std::string extension;
    guard.Step(100, [&] {
        std::string preset = context.settings.GetSetting("Extension", "doc");
        extension = context.input.AskInput(kExtensionPrompt, context.title, preset).value_or("");
    });
    // An empty answer is not saved, so the previously saved extension stays the next preset.
    if (guard.Test(100, [&] { return !extension.empty(); })) {
        guard.Step(100, [&] { context.settings.SaveSetting("Extension", extension); });
    }
    return extension;
}

std::string AskFolder(ListContext& context, Guard& guard) {
    std::string picked;
    guard.Step(104, [&] {
        std::string lastFolder = context.settings.GetSetting("LastFolder", "");
        picked = context.folders.PickFolder("Please select folder:", lastFolder);
    });
    return picked;
}

void Walk(ListContext& context, Guard& guard, const std::string& picked,
          const std::string& extension) {
    guard.Step(112, [&] { context.form.SetPointer(kPointerHourglass); });
    FolderCollection folders;
    guard.Step(114, [&] { folders.push_back(WalkedFolder(picked)); });
    guard.Step(116, [&] { GetSubDirectories2016(folders, true, context); });
    guard.Step(118, [] {});
    // The file listing runs its numbered statements through this handler's guard rather than
    // plainly.
    AppendFolderFiles(folders, "*." + extension, context, GuardedSteps(guard));
    guard.Step(136, [&] { context.form.SetPointer(kPointerDefault); });
}

// A dropped path counts as a folder only when IsFolder holds and the directory bit is set in its
// attributes; anything else is appended as a file.
bool IsDroppedFolder(const std::string& path) {
    return IsFolder(path) && (GetAttributes(path) & kAttrDirectory) != 0;
}

void DropOne(ListContext& context, const std::string& path) {
    if (!IsDroppedFolder(path)) {
        context.list.Append(path);
        return;
    }
    FolderCollection folders{WalkedFolder(path)};
    GetSubDirectories2016(folders, true, context);
    AppendFolderFiles(folders, "*.*", context, PlainSteps());
}

}  // namespace

void PushButton4_Click(ListContext& context) {
    Guard guard(context.messages, FormLocation("PushButton4_Click"));
    std::string extension = AskExtension(context, guard);
    // Each question stops the handler on an empty answer, so LastFolder is saved only once both an
    // extension and a folder are given.
    if (guard.Test(102, [&] { return extension.empty(); })) return;
    std::string picked = AskFolder(context, guard);
    if (guard.Test(106, [&] { return picked.empty(); })) return;
    std::string lastFolder;
    guard.Step(333, [&] { lastFolder = picked; });
    guard.Step(334, [&] { context.settings.SaveSetting("LastFolder", lastFolder); });
    Walk(context, guard, picked, extension);
}

bool ListView1_OLEDragOver(bool offersFileList) { return offersFileList; }

void ListView1_OLEDragDrop(ListContext& context, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        RunAtBoundary(context.messages, "ListView1_OLEDragDrop", [&] { DropOne(context, path); });
    }
}

}  // namespace tessary
