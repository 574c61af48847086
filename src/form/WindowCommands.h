#pragma once

// The main window's commands, without the window. A front end implements the ports
// (form/WindowPorts.h) and forwards each of its events here, one line per event; every
// command runs at the one error boundary, so no failure reaches the front end.

#include <memory>
#include <string>
#include <vector>

#include "engine/AutomationFactory.h"
#include "form/WindowPorts.h"
#include "shell/Paths.h"

namespace tessary {

class WindowCommands {
public:
    // programFolder: the folder of the program's optional files, no closing separator.
    WindowCommands(WindowPorts ports, automation::AutomationFactory& engines,
                   std::string programFolder, FolderLookup& lookup = SystemFolderLookup());
    ~WindowCommands();
    WindowCommands(const WindowCommands&) = delete;
    WindowCommands& operator=(const WindowCommands&) = delete;

    // Start-up; false when the program must end (no document engine could be had).
    bool Load();
    // The window is closing: a run in progress quits its engine and ends.
    void Close();

    void AddFiles();
    void StartInserting();
    void ClearList();
    void ScanFolder();
    void LoadSamples();
    void BrowseOutputFolder();
    void BrowseMaster();

    void ListKeyDown(int keyCode, int shift);
    void ListDoubleClick();
    // True when the drag may be dropped (it carries a list of local files).
    bool DragOver(bool offersFileList);
    void Drop(const std::vector<std::string>& paths);

    void ListMouseDown();
    void EntryClick();
    // x, y in the list's coordinates; screenY the pointer's height on the screen.
    void ListMouseMove(int x, int y, int screenY);
    void ListMouseUp();

    // Pointer moves over the window's surfaces. Frames and buttons count from 1.
    void PointerOverBackground();
    void PointerOverFrame(int frame);
    void PointerOverMasterBox();
    void PointerOverButton(int button);

    // The boxes' contents changed (the user's edit or a command's).
    void MasterChanged();
    void OutputFolderChanged();
    void ModeChanged();
    void ModeClicked();

    bool RunInProgress() const;
    const std::string& ApplicationTitle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tessary
