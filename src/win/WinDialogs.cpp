// The common dialogs: GetOpenFileNameW with the request's flags and buffer, and the shell's
// folder browser opening at the start folder.
#include <shlobj.h>
#include <windows.h>

#include <cderr.h>
#include <commdlg.h>
#include <cwchar>
#include <vector>

#include "shell/Failure.h"
#include "shell/win/Utf16.h"
#include "win/MainWindow.h"
#include "win/WinPorts.h"

namespace tessary::win {
namespace {

// "Description|pattern|..." as the dialog wants it: NUL-separated, two NULs at the end.
std::wstring FilterText(const std::string& filter) {
    std::wstring text = Utf16(filter);
    for (wchar_t& c : text) c = c == L'|' ? L'\0' : c;
    return text + std::wstring(2, L'\0');
}

// The buffer's text: one path, or for several files the folder and the names, separated by
// NULs, up to the two closing NULs.
std::string ChosenText(const std::vector<wchar_t>& buffer) {
    std::size_t end = std::wcslen(buffer.data());
    while (end + 1 < buffer.size() && buffer[end + 1] != L'\0') {
        end += 1 + std::wcslen(&buffer[end + 1]);
    }
    return Utf8(std::wstring_view(buffer.data(), end));
}

int CALLBACK StartAt(HWND dialog, UINT message, LPARAM, LPARAM folder) {
    if (message == BFFM_INITIALIZED && folder) {
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, folder);
    }
    return 0;
}

}  // namespace

std::string WinDialogs::ShowOpen(const FileDialogRequest& request) {
    std::vector<wchar_t> buffer(static_cast<std::size_t>(request.bufferSize), L'\0');
    const std::wstring filter = FilterText(request.filter);
    const std::wstring title = Utf16(request.title);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_.handle();
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.Flags = static_cast<DWORD>(request.flags);
    if (GetOpenFileNameW(&dialog)) return ChosenText(buffer);
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) {
        throw Failure("The file name buffer is too small.", kFailureBufferTooSmall);
    }
    return "";
}

std::string WinDialogs::PickFolder(const std::string& prompt, const std::string& startFolder) {
    const std::wstring title = Utf16(prompt);
    const std::wstring start = Utf16(startFolder);
    BROWSEINFOW browse{};
    browse.hwndOwner = window_.handle();
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    browse.lpfn = &StartAt;
    browse.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
    LPITEMIDLIST chosen = SHBrowseForFolderW(&browse);
    if (!chosen) return "";
    wchar_t path[MAX_PATH] = {};
    const BOOL found = SHGetPathFromIDListW(chosen, path);
    CoTaskMemFree(chosen);
    return found ? Utf8(path) : "";
}

}  // namespace tessary::win
