/*
 * Runs the main window's start-up in order through one Guard. LoadLook applies the optional skin
 * and hand pointer, records the sample snapshot when none is stored, and sets the caption and
 * title. FillControls sets the list column, adds the five mode captions and restores the stored
 * mode and master box. StartUp then checks for the document engine and ends the program when none
 * is available. Only after that check does it restore the output folder.
 */
#include "form/StartUp.h"

#include "form/EventNames.h"
#include "form/Samples.h"
#include "shell/Guard.h"

namespace tessary {
namespace {

std::string ProgramFile(const FormContext& context, const std::string& name) {
    return context.programFolder + kPathSeparator + name;
}

void ApplySkin(FormContext& context) {
    std::string skin = ProgramFile(context, std::string("x") + kPathSeparator + "o.cjs");
    if (FileExistsStrict(skin)) context.form.ApplySkin(skin);
}

// An empty default is the test, so a stored empty value also counts as missing.
bool SnapshotMissing(FormContext& context) {
    return context.settings.GetSetting("Snapshot", "").empty();
}

void LoadLook(FormContext& context, Guard& guard) {
    guard.Step(102, [&] { ApplySkin(context); });
    std::string hand = ProgramFile(context, "HAND-M.CUR");
    // The hand pointer is loaded only when its file exists; otherwise the load step is skipped.
    if (guard.Test(104, [&] { return FileExists(hand); })) {
        guard.Step(106, [&] { context.form.LoadCustomPointer(hand); });
    }
    if (guard.Test(108, [&] { return SnapshotMissing(context); })) {
        guard.Step(108, [&] { RecordSampleSnapshot(context); });
    }
    if (guard.Test(124, [&] { return SnapshotMissing(context); })) {
        guard.Step(124, [&] { RecordSampleSnapshot(context); });
    }
    guard.Step(126, [&] { context.form.SetCaption(kProductName); });
    guard.Step(126, [&] { context.title = SetApplicationTitle(kProductName); });
}

void FillControls(FormContext& context, Guard& guard) {
    guard.Step(128, [] {});
    guard.Step(130, [&] { context.form.SetListColumn(" Word File(s)", 7000); });
    int line = 132;
    for (const std::string& caption : ModeCaptions()) {
        // Each caption gets its own step, numbered 132, 134 and so on.
        guard.Step(line, [&] { context.form.AddComboItem(caption); });
        line += 2;
    }
    guard.Step(142, [&] {
        // With no stored value the first mode is chosen. A stored caption that matches no entry
        // leaves the box without a selection, per SetComboText.
        context.form.SetComboText(context.settings.GetSetting("Option", ModeCaptions()[0]));
    });
    guard.Step(144, [&] { context.form.SetText1(context.settings.GetSetting("Filename", "")); });
}

}  // namespace

const std::vector<std::string>& ModeCaptions() {
    static const std::vector<std::string> captions = {
        "Insert at Beginning of Page 1 of Every Word File",
        "Insert at end of last page of Every Word File",
        "Insert at beginning of page x of Every Word File",
        "Insert after y text of Every Word File",
        "Insert before y text of Every Word File",
    };
    return captions;
}

std::string SetApplicationTitle(const std::string& productName) {
    std::string title = productName;
    // A name without a blank is returned whole, even past 40 characters.
    if (title.find(' ') == std::string::npos) return title;
    // At least one word always goes. "A B C" becomes "A B" and stops, since it fits in 40. A
    // longer name loses words until it fits or one word is left, which may still exceed 40.
    do {
        size_t blank = title.rfind(' ');
        if (blank == std::string::npos) break;
        title.erase(blank);
    } while (title.size() > 40);
    return title;
}

bool StartUp(FormContext& context, automation::AutomationFactory& engines) {
    Guard guard(context.messages, EventLocation(WindowEvent::Load));
    LoadLook(context, guard);
    FillControls(context, guard);
    bool available = true;
    guard.Step(146, [&] {
        available = automation::CheckWordAvailable(engines, context.messages, context.title);
    });
    // The output folder is not restored when the program ends here.
    if (!available) {
        context.form.EndProgram();
        return false;
    }
    guard.Step(148, [&] {
        // Defaults to the desktop folder when no Text2 is stored.
        context.form.SetText2(context.settings.GetSetting("Text2", GetDesktopFolder()));
    });
    return true;
}

}  // namespace tessary
