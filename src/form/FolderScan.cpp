/*
 * Runs the folder scan under one Guard. It asks for an extension, remembered as Extension with doc
 * preset, then a folder, remembered as LastFolder. It then walks the folder's tree and appends
 * each file matching the extension to the list, with an hourglass pointer during the walk.
 * WindowWalkEvents gives the walk a yield to the window's pump and a failure callback that reports
 * at the walk's own location.
 */
#include "form/FolderScan.h"

#include "form/EventNames.h"
#include "shell/ErrorReport.h"

namespace tessary {
namespace {

const char* const kExtensionPrompt =
    "Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for all doc "
    "files, etc.)";

std::string AskExtension(FormContext& context, Guard& guard) {
    std::string extension;
    guard.Step(100, [&] {
        std::string preset = context.settings.GetSetting("Extension", "doc");
        // Cancel gives no value and reads as an empty extension, the same as a blank answer.
        extension = context.input.AskInput(kExtensionPrompt, context.title, preset).value_or("");
    });
    // Only a non-empty answer is saved, so a cancelled prompt leaves the stored Extension as it
    // was.
    if (guard.Test(100, [&] { return !extension.empty(); })) {
        guard.Step(100, [&] { context.settings.SaveSetting("Extension", extension); });
    }
    return extension;
}

std::string AskFolder(FormContext& context, Guard& guard) {
    std::string picked;
    guard.Step(104, [&] {
        std::string lastFolder = context.settings.GetSetting("LastFolder", "");
        picked = context.folders.PickFolder("Please select folder:", lastFolder);
    });
    return picked;
}

void Walk(FormContext& context, Guard& guard, const std::string& picked,
          const std::string& extension) {
    guard.Step(112, [&] { context.form.SetPointer(kPointerHourglass); });
    FolderCollection folders;
    guard.Step(114, [&] { folders.push_back(WalkedFolder(picked)); });
    guard.Step(116, [&] {
        GetSubDirectories2016(folders, true, context.lookup, WindowWalkEvents(context));
    });
    guard.Step(118, [] {});
    // The pattern is built from the answer: "doc" gives "*.doc" and "*" gives "*.*".
    AppendFolderFiles(folders, "*." + extension, GuardedSteps(guard),
                      [&](const std::string& path) { context.list.Append(path); });
    guard.Step(136, [&] { context.form.SetPointer(kPointerDefault); });
}

}  // namespace

WalkEvents WindowWalkEvents(FormContext& context) {
    // Both callbacks capture context by reference, so the returned WalkEvents must not outlive it.
    return {[&context] { context.pump.Yield(); },
            [&context](int line, const std::string& description) {
                ShowApplicationError(context.messages, FolderWalkLocation(), line, description);
            }};
}

void ScanFolder(FormContext& context) {
    Guard guard(context.messages, EventLocation(WindowEvent::ScanFolder));
    std::string extension = AskExtension(context, guard);
    // An empty extension ends the command before the folder is asked.
    if (guard.Test(102, [&] { return extension.empty(); })) return;
    std::string picked = AskFolder(context, guard);
    if (guard.Test(106, [&] { return picked.empty(); })) return;
    std::string lastFolder;
    guard.Step(333, [&] { lastFolder = picked; });
    // The folder is stored before the walk starts, so it is kept even if the walk fails.
    guard.Step(334, [&] { context.settings.SaveSetting("LastFolder", lastFolder); });
    Walk(context, guard, picked, extension);
}

}  // namespace tessary
