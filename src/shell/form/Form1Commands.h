#pragma once

// The main window's commands, without the window: every handler of Form1, talking to the
// window through the ports. The Qt window only forwards its events here.

#include <memory>
#include <string>
#include <vector>

#include "engine/AutomationFactory.h"
#include "shell/Paths.h"
#include "shell/Ports.h"

namespace tessary {

struct Form1Ports {
    FormPort& form;
    ListPort& list;
    MessageBoxPort& messages;
    InputBoxPort& input;
    FileDialogPort& files;
    FolderPickerPort& folders;
    DesktopPort& desktop;
    EventPump& pump;
    SettingsStore& settings;
    automation::AutomationFactory& engines;
    std::string programFolder;  // the folder of the program's optional files, no closing separator
    FolderLookup* lookup = nullptr;  // the folder walk's questions; the real file system when null
};

class Form1Commands {
public:
    explicit Form1Commands(Form1Ports ports);
    ~Form1Commands();

    // Start-up; false when the program must end (no document engine could be had).
    bool Form_Load();
    // The window is closing: a run in progress quits its engine and ends.
    void Form_Unload();

    void PushButton1_Click();  // Add Word File(s)
    void PushButton2_Click();  // Start Inserting
    void PushButton3_Click();  // Clear List
    void PushButton4_Click();  // Add All Word Files In Folder
    void PushButton5_Click();  // Load Sample/Example Files
    void PushButton6_Click();  // output folder "..."
    void PushButton7_Click();  // master document "..."

    void ListView1_KeyDown(int keyCode, int shift);
    void ListView1_DblClick();
    // True when the drag may be dropped (it carries a list of local files).
    bool ListView1_OLEDragOver(bool offersFileList);
    void ListView1_OLEDragDrop(const std::vector<std::string>& paths);

    void ListView1_MouseDown();
    void ListView1_ItemClick();
    void ListView1_MouseMove(int x, int y, int screenY);
    void ListView1_MouseUp();
    // Pointer moves: the default rule (background, frames, Text1) and the hand rule (buttons).
    void DefaultPointer_MouseMove();
    void Button_MouseMove();

    void Text1_Change();
    void Text2_Change();
    void Combo1_Change();
    void Combo1_Click();

    bool RunInProgress() const;
    const std::string& ApplicationTitle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tessary
