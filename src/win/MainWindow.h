#pragma once

// The native Win32 main window: the controls of Layout.h, each event forwarded to the
// window commands, one line per event. The ports it hands to the commands live in
// WinPorts.h.

#include <windows.h>

#include <memory>
#include <string>

#include "engine/AutomationFactory.h"
#include "form/WindowCommands.h"
#include "shell/SettingsStore.h"

namespace tessary::win {

class WinPorts;

class MainWindow {
public:
    MainWindow(HINSTANCE instance, SettingsStore& settings, automation::AutomationFactory& engines,
               std::string programFolder);
    ~MainWindow();

    // Start-up; false when the program must end.
    bool Load();
    void Show(int showCommand);
    HWND handle() const { return window_; }
    HWND control(int id) const { return GetDlgItem(window_, id); }
    WindowCommands& commands() { return *commands_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    void CreateControls();
    void OnCommand(int id, int notification);
    void OnListNotify(const NMHDR& header);

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HFONT buttonFont_ = nullptr;
    std::unique_ptr<WinPorts> ports_;
    std::unique_ptr<WindowCommands> commands_;
};

// Pixels for twips at the window's DPI.
int TwipsToPixels(int twips, HWND window);

}  // namespace tessary::win
