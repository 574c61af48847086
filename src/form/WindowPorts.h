#pragma once

// The ports a window provides, declared once: the small interfaces through which the
// window's commands talk to the window, its dialogs and the desktop. The Qt window
// implements them in src/ui; tests implement them with scripted fakes (tests/support), so
// no dialog ever blocks a test. Plain C++: any front end can implement them.

#include <optional>
#include <string>

#include "shell/MessageBox.h"
#include "shell/SettingsStore.h"

namespace tessary {

// Pointer shapes of the window and the list.
inline constexpr int kPointerDefault = 0;
inline constexpr int kPointerArrow = 1;
inline constexpr int kPointerHourglass = 11;
inline constexpr int kPointerCustom = 99;

class InputBoxPort {
public:
    virtual ~InputBoxPort() = default;
    // std::nullopt when the user cancels.
    virtual std::optional<std::string> AskInput(const std::string& prompt, const std::string& title,
                                                const std::string& preset) = 0;
};

// The common open-file dialog.
struct FileDialogRequest {
    std::string title;
    std::string filter;  // "Description|pattern|Description|pattern"
    long flags = 0;
    int bufferSize = 30000;
};

class FileDialogPort {
public:
    virtual ~FileDialogPort() = default;
    // Returns the file name text as the Windows dialog returns it: empty on cancel; the full
    // path when one file was chosen; folder, NUL, name, NUL, name... when several were
    // chosen with multiple selection. Raises Failure kFailureBufferTooSmall when that text
    // does not fit request.bufferSize characters.
    virtual std::string ShowOpen(const FileDialogRequest& request) = 0;
};

class FolderPickerPort {
public:
    virtual ~FolderPickerPort() = default;
    // The chosen folder (no closing separator except for a root), or "" on cancel.
    virtual std::string PickFolder(const std::string& prompt, const std::string& startFolder) = 0;
};

class DesktopPort {
public:
    virtual ~DesktopPort() = default;
    // Shows a folder in the desktop's file manager.
    virtual void OpenFolder(const std::string& path) = 0;
};

// <windows.h> defines Yield() as an empty macro, which would swallow the member below.
#ifdef Yield
#undef Yield
#endif

class EventPump {
public:
    virtual ~EventPump() = default;
    // Lets the window process its pending events once.
    virtual void Yield() = 0;
};

// The document list control. Positions count from 1.
class ListPort {
public:
    virtual ~ListPort() = default;
    virtual void Append(const std::string& path) = 0;
    virtual int Count() const = 0;
    virtual std::string EntryAt(int position) const = 0;
    virtual void SetEntryText(int position, const std::string& text) = 0;
    virtual void RemoveAt(int position) = 0;
    virtual void Clear() = 0;
    // Position of the current entry, or 0 when there is none.
    virtual int SelectedPosition() const = 0;
    virtual void Select(int position) = 0;
    virtual void EnsureVisible(int position) = 0;
    // Position of the entry at (x, y) in list coordinates, or 0.
    virtual int HitTest(int x, int y) const = 0;
    virtual int Pointer() const = 0;
    virtual void SetPointer(int pointer) = 0;
    // Loads the list's custom pointer image; false when the file cannot be loaded.
    virtual bool LoadCustomPointer(const std::string& imagePath) = 0;
};

// The window's other controls, read and written by the commands. Setting a text or the
// mode raises the same change notification as the user's edit does.
class FormPort {
public:
    virtual ~FormPort() = default;
    virtual std::string Text1() const = 0;
    virtual void SetText1(const std::string& text) = 0;
    virtual std::string Text2() const = 0;
    virtual void SetText2(const std::string& text) = 0;

    virtual void AddComboItem(const std::string& caption) = 0;
    virtual int ComboPosition() const = 0;  // -1 when no entry is selected
    virtual std::string ComboText() const = 0;
    // Selects the entry whose caption equals text, or none when no caption does.
    virtual void SetComboText(const std::string& text) = 0;

    virtual void SetProgressValue(double value) = 0;
    virtual double ProgressValue() const = 0;
    virtual void SetProgressText(const std::string& text) = 0;
    virtual std::string ProgressText() const = 0;

    virtual int Pointer() const = 0;
    virtual void SetPointer(int pointer) = 0;
    // Loads the window's custom pointer image (the hand); false when it cannot be loaded.
    virtual bool LoadCustomPointer(const std::string& imagePath) = 0;

    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetListColumn(const std::string& header, int widthTwips) = 0;
    // Applies the optional skin: the colour change, then the skin file itself.
    virtual void ApplySkin(const std::string& skinFile) = 0;
    // Ends the program (closes the window without further handling).
    virtual void EndProgram() = 0;
};

// Everything a window hands to its commands.
struct WindowPorts {
    FormPort& form;
    ListPort& list;
    MessageBoxPort& messages;
    InputBoxPort& input;
    FileDialogPort& files;
    FolderPickerPort& folders;
    DesktopPort& desktop;
    EventPump& pump;
    SettingsStore& settings;
};

}  // namespace tessary
