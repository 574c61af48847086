#pragma once

// The native Win32 main window: the controls of Layout.h, each event forwarded to the
// window commands, one line per event. The ports it hands to the commands live in
// WinPorts.h.

#include <ole2.h>
#include <windows.h>

#include <memory>
#include <string>

#include "engine/AutomationFactory.h"
#include "form/WindowCommands.h"
#include "shell/SettingsStore.h"

namespace tessary::win {

class WinPorts;
class ListDropTarget;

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
    WinPorts& ports() { return *ports_; }
    // The list's drop target, as OLE calls it when files are dragged over the list.
    IDropTarget& dropTarget();
    // Shows the pointer the window's and the list's pointer values now give, when the
    // pointer is over the window.
    void RefreshPointer();
    // The window and its frames in the system's button face instead of white (the skin).
    void UseButtonFace();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    void CreateControls();
    void AddListTooltip();
    HBRUSH Background() const;
    void OnCommand(int id, int notification);
    void OnListNotify(const NMHDR& header);
    bool OnSetCursor(HWND over, int hit, int mouseMessage);
    void TellPointerMove(HWND over);
    static LRESULT CALLBACK ListProcedure(HWND list, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                          DWORD_PTR self);
    LRESULT HandleList(HWND list, UINT message, WPARAM w, LPARAM l);
    void PressEntry(HWND list, int x, int y);

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HFONT buttonFont_ = nullptr;
    bool buttonFace_ = false;
    std::unique_ptr<WinPorts> ports_;
    std::unique_ptr<WindowCommands> commands_;
    std::unique_ptr<ListDropTarget> dropTarget_;
};

// Pixels for twips at the window's DPI.
int TwipsToPixels(int twips, HWND window);

}  // namespace tessary::win
