/*
 * Adapts the main window's Win32 controls to the port interfaces of form/WindowPorts.h. Each port
 * class holds a reference to the MainWindow and turns port calls into messages to the matching
 * control. WinPorts owns one of each and bundles them, with a settings store passed in, into a
 * WindowPorts value. The form and list ports each keep their own ControlPointer, so each has its
 * own pointer value and custom image. The ports hold references, so the MainWindow must outlive
 * them.
 */
#pragma once

// The window ports of the Win32 front end over the main window's controls.

#include <windows.h>

#include <string>

#include "form/WindowPorts.h"
#include "win/WinPointers.h"

namespace tessary::win {

// Only declared here; the ports hold it by reference, so no full definition is needed.
class MainWindow;

class WinFormPort : public FormPort {
public:
    explicit WinFormPort(MainWindow& window) : window_(window) {}
    std::string Text1() const override;
    void SetText1(const std::string& text) override;
    std::string Text2() const override;
    void SetText2(const std::string& text) override;
    void AddComboItem(const std::string& caption) override;
    int ComboPosition() const override;
    std::string ComboText() const override;
    void SetComboText(const std::string& text) override;
    void SetProgressValue(double value) override;
    // Answers the stored double, not the bar's position: after SetProgressValue(42.7) the bar is
    // at 42, because the WPARAM cast truncates, but this still returns 42.7.
    double ProgressValue() const override { return progress_; }
    void SetProgressText(const std::string& text) override;
    std::string ProgressText() const override;
    int Pointer() const override { return pointer_.value(); }
    void SetPointer(int pointer) override;
    bool LoadCustomPointer(const std::string& imagePath) override;
    // Not part of FormPort: the Win32 cursor for the current pointer value, nullptr while the
    // value is the default.
    HCURSOR Cursor() const { return pointer_.Cursor(); }
    void SetCaption(const std::string& caption) override;
    // Overwrites column 0's header and its width, converted from twips to pixels for the window;
    // on a list with no column yet the set message returns false and the column is inserted
    // instead.
    void SetListColumn(const std::string& header, int widthTwips) override;
    // The skin file is ignored; only the window's colours change.
    void ApplySkin(const std::string& skinFile) override;
    void EndProgram() override;

private:
    MainWindow& window_;
    // Starts at 0, so ProgressValue answers 0 before any SetProgressValue.
    double progress_ = 0;
    ControlPointer pointer_;
};

// Positions are 1-based over the 0-based list view indices: position 3 is item 2. SelectedPosition
// and HitTest add one to the control's -1, so they answer 0 for no item.
class WinListPort : public ListPort {
public:
    explicit WinListPort(MainWindow& window) : window_(window) {}
    void Append(const std::string& path) override;
    int Count() const override;
    // Reads at most 32767 characters plus the terminator into a fixed buffer.
    std::string EntryAt(int position) const override;
    void SetEntryText(int position, const std::string& text) override;
    void RemoveAt(int position) override;
    void Clear() override;
    // The focused item, which Select also makes focused; 0 when no item has focus.
    int SelectedPosition() const override;
    // Sets selected and focused on that item only; other items keep their state.
    void Select(int position) override;
    void EnsureVisible(int position) override;
    // x and y are in the list's client coordinates; 0 over empty space.
    int HitTest(int x, int y) const override;
    int Pointer() const override { return pointer_.value(); }
    void SetPointer(int pointer) override;
    bool LoadCustomPointer(const std::string& imagePath) override;
    HCURSOR Cursor() const { return pointer_.Cursor(); }

private:
    HWND List() const;
    MainWindow& window_;
    ControlPointer pointer_;
};

// Yes/No or OK buttons, an exclamation icon for warnings, owned by the main window; any answer
// other than Yes, No or Cancel maps to Ok.
class WinMessageBox : public MessageBoxPort {
public:
    explicit WinMessageBox(MainWindow& window) : window_(window) {}
    MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                              MessageButtons buttons, MessageIcon icon) override;

private:
    MainWindow& window_;
};

// No state; Yield dispatches every pending message and ends the process on WM_QUIT.
class WinEventPump : public EventPump {
public:
    void Yield() override;
};

class WinDesktop : public DesktopPort {
public:
    explicit WinDesktop(MainWindow& window) : window_(window) {}
    void OpenFolder(const std::string& path) override;

private:
    MainWindow& window_;
};

// The input box, the open-file dialog and the folder picker, owned by the main window.
class WinDialogs : public InputBoxPort, public FileDialogPort, public FolderPickerPort {
public:
    explicit WinDialogs(MainWindow& window) : window_(window) {}
    std::optional<std::string> AskInput(const std::string& prompt, const std::string& title,
                                        const std::string& preset) override;
    std::string ShowOpen(const FileDialogRequest& request) override;
    std::string PickFolder(const std::string& prompt, const std::string& startFolder) override;

private:
    MainWindow& window_;
};

// Builds each port over the same window; pump needs none.
class WinPorts {
public:
    WinPorts(MainWindow& window, SettingsStore& settings)
        : form(window),
          list(window),
          messages(window),
          desktop(window),
          dialogs(window),
          settings_(settings) {}
    // One WinDialogs object fills the input box, file dialog and folder picker slots. The result
    // refers to these members, so this WinPorts must outlive it.
    WindowPorts Ports() {
        return {form, list, messages, dialogs, dialogs, dialogs, desktop, pump, settings_};
    }

    WinFormPort form;
    WinListPort list;
    WinMessageBox messages;
    WinEventPump pump;
    WinDesktop desktop;
    WinDialogs dialogs;

private:
    // Not owned; handed through unchanged into WindowPorts.
    SettingsStore& settings_;
};

}  // namespace tessary::win
