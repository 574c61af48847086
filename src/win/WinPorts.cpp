#include "win/WinPorts.h"

#include <shellapi.h>

#include <algorithm>
#include <commctrl.h>
#include <vector>

#include "shell/win/Utf16.h"
#include "win/Layout.h"
#include "win/MainWindow.h"

namespace tessary::win {
namespace {

std::string TextOf(HWND control) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

// An edit box raises its change notification on every WM_SETTEXT; a box's text that stays
// the same is no change, as for the user's edit.
void SetEditText(HWND edit, const std::string& text) {
    if (TextOf(edit) != text) SetWindowTextW(edit, Utf16(text).c_str());
}

}  // namespace

std::string WinFormPort::Text1() const { return TextOf(window_.control(kText1)); }
void WinFormPort::SetText1(const std::string& text) { SetEditText(window_.control(kText1), text); }
std::string WinFormPort::Text2() const { return TextOf(window_.control(kText2)); }
void WinFormPort::SetText2(const std::string& text) { SetEditText(window_.control(kText2), text); }

void WinFormPort::AddComboItem(const std::string& caption) {
    SendMessageW(window_.control(kCombo), CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(Utf16(caption).c_str()));
}
int WinFormPort::ComboPosition() const {
    return static_cast<int>(SendMessageW(window_.control(kCombo), CB_GETCURSEL, 0, 0));
}
std::string WinFormPort::ComboText() const { return TextOf(window_.control(kCombo)); }
// CB_SETCURSEL raises no notification, so the change is told as the user's choice would be.
void WinFormPort::SetComboText(const std::string& text) {
    HWND combo = window_.control(kCombo);
    const LRESULT found = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(Utf16(text).c_str()));
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    window_.commands().ModeChanged();
}

void WinFormPort::SetProgressValue(double value) {
    progress_ = value;
    SendMessageW(window_.control(kProgress), PBM_SETPOS, static_cast<WPARAM>(value), 0);
}
// The caption is the bar's window text, which the bar's painting draws over it.
void WinFormPort::SetProgressText(const std::string& text) {
    SetWindowTextW(window_.control(kProgress), Utf16(text).c_str());
    InvalidateRect(window_.control(kProgress), nullptr, TRUE);
}
std::string WinFormPort::ProgressText() const { return TextOf(window_.control(kProgress)); }

void WinFormPort::SetPointer(int pointer) {
    if (pointer_.Set(pointer)) window_.RefreshPointer();
}
bool WinFormPort::LoadCustomPointer(const std::string& imagePath) {
    return pointer_.LoadCustom(imagePath);
}

void WinFormPort::SetCaption(const std::string& caption) {
    SetWindowTextW(window_.handle(), Utf16(caption).c_str());
}

void WinFormPort::SetListColumn(const std::string& header, int widthTwips) {
    HWND list = window_.control(kList);
    std::wstring text = Utf16(header);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text.data();
    column.cx = TwipsToPixels(widthTwips, window_.handle());
    if (!SendMessageW(list, LVM_SETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column))) {
        SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    }
}
// The skin's colours: the window and its frames in the system's button face. The skin file
// itself is read by no skin engine on Windows.
void WinFormPort::ApplySkin(const std::string&) { window_.UseButtonFace(); }
void WinFormPort::EndProgram() { DestroyWindow(window_.handle()); }

HWND WinListPort::List() const { return window_.control(kList); }

void WinListPort::Append(const std::string& path) {
    std::wstring text = Utf16(path);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = Count();
    item.pszText = text.data();
    SendMessageW(List(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}
int WinListPort::Count() const {
    return static_cast<int>(SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0));
}
std::string WinListPort::EntryAt(int position) const {
    std::vector<wchar_t> buffer(32768, L'\0');
    LVITEMW item{};
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    SendMessageW(List(), LVM_GETITEMTEXTW, static_cast<WPARAM>(position - 1),
                 reinterpret_cast<LPARAM>(&item));
    return Utf8(buffer.data());
}
void WinListPort::SetEntryText(int position, const std::string& text) {
    std::wstring wide = Utf16(text);
    LVITEMW item{};
    item.pszText = wide.data();
    SendMessageW(List(), LVM_SETITEMTEXTW, static_cast<WPARAM>(position - 1),
                 reinterpret_cast<LPARAM>(&item));
}
void WinListPort::RemoveAt(int position) {
    SendMessageW(List(), LVM_DELETEITEM, static_cast<WPARAM>(position - 1), 0);
}
void WinListPort::Clear() { SendMessageW(List(), LVM_DELETEALLITEMS, 0, 0); }
int WinListPort::SelectedPosition() const {
    return static_cast<int>(
               SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)) +
           1;
}
void WinListPort::Select(int position) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(position - 1),
                 reinterpret_cast<LPARAM>(&item));
}
void WinListPort::EnsureVisible(int position) {
    SendMessageW(List(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(position - 1), FALSE);
}
int WinListPort::HitTest(int x, int y) const {
    LVHITTESTINFO hit{};
    hit.pt = {x, y};
    return static_cast<int>(SendMessageW(List(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))) +
           1;
}
void WinListPort::SetPointer(int pointer) {
    if (pointer_.Set(pointer)) window_.RefreshPointer();
}
bool WinListPort::LoadCustomPointer(const std::string& imagePath) {
    return pointer_.LoadCustom(imagePath);
}

MessageAnswer WinMessageBox::ShowMessage(const std::string& text, const std::string& title,
                                         MessageButtons buttons, MessageIcon icon) {
    UINT style = buttons == MessageButtons::YesNo ? MB_YESNO : MB_OK;
    if (icon == MessageIcon::Warning) style |= MB_ICONEXCLAMATION;
    const int answer =
        MessageBoxW(window_.handle(), Utf16(text).c_str(), Utf16(title).c_str(), style);
    switch (answer) {
        case IDYES:
            return MessageAnswer::Yes;
        case IDNO:
            return MessageAnswer::No;
        case IDCANCEL:
            return MessageAnswer::Cancel;
        default:
            return MessageAnswer::Ok;
    }
}

// The window closed while a command yields: the program ends at once, as it does between
// commands (the command's engine was quit when the window closed). Taking the quit message
// and going on would leave a program without a window that never ends.
void WinEventPump::Yield() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) ExitProcess(static_cast<UINT>(message.wParam));
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The folder's default action (Explorer), over the window.
void WinDesktop::OpenFolder(const std::string& path) {
    ShellExecuteW(window_.handle(), nullptr, Utf16(path).c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace tessary::win
