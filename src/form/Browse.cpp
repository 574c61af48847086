/*
 * Runs the two browse buttons, each under a Guard located at its handler's name, with every action
 * a numbered step. The master file dialog fills Text1. The folder picker fills Text2 and stores
 * the folder as LastFolderDot, which also seeds the picker's start folder the next time.
 */
#include "form/Browse.h"

#include "form/EventNames.h"
#include "shell/Guard.h"

namespace tessary {

void BrowseMaster(FormContext& context) {
    Guard guard(context.messages, EventLocation(WindowEvent::BrowseMaster));
    FileDialogRequest request;
    guard.Step(100, [&] { request = FileDialogRequest{}; });
    guard.Step(102, [&] { request.flags = kMasterDialogFlags; });
    guard.Step(104, [&] { request.title = "Select Master Word File"; });
    guard.Step(106,
               [&] { request.filter = "Microsoft Word Files (*.doc)|*.doc|All Files (*.*)|*.*"; });
    std::string fileName;
    guard.Step(108, [&] { fileName = context.files.ShowOpen(request); });
    // An empty name from the dialog ends the command and leaves Text1 unchanged.
    if (guard.Test(110, [&] { return fileName.empty(); })) return;
    guard.Step(112, [&] { context.form.SetText1(fileName); });
}

void BrowseOutputFolder(FormContext& context) {
    Guard guard(context.messages, EventLocation(WindowEvent::BrowseOutputFolder));
    std::string picked;
    guard.Step(100, [&] {
        std::string lastFolder = context.settings.GetSetting("LastFolderDot", "");
        picked = context.folders.PickFolder("Please select folder:", lastFolder);
    });
    // An empty pick ends the command before anything is saved, so LastFolderDot keeps its earlier
    // folder.
    if (guard.Test(102, [&] { return picked.empty(); })) return;
    guard.Step(104, [&] { context.settings.SaveSetting("LastFolderDot", picked); });
    // The separator is added only when picked lacks it, so Text2 ends in exactly one separator
    // either way. This test shares number 104 with the save step above.
    if (guard.Test(104, [&] { return !picked.ends_with(kPathSeparator); })) {
        guard.Step(106, [&] { context.form.SetText2(picked + kPathSeparator); });
    } else {
        guard.Step(108, [&] { context.form.SetText2(picked); });
    }
}

}  // namespace tessary
