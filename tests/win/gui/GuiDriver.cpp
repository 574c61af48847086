// Drives tessary.exe through window messages: the first start's settings, "Load
// Sample/Example Files" answered No, then "Start Inserting" into an output folder, ending
// with "Done.". Prints what it saw; exits 0 when everything was as expected.
//
//   tessary_gui_driver TESSARY_EXE OUTPUT_FOLDER
#include <windows.h>

#include <commctrl.h>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/win/Utf16.h"
#include "win/Layout.h"

namespace {

using namespace tessary::win;

constexpr wchar_t kSettingsKey[] = L"Software\\VB and VBA Program Settings\\Brackwater\\Tessary";

bool failed = false;

void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    failed = failed || !ok;
}

// Waits for found() to give a window, letting the program work; nothing after a minute.
template <class Find>
HWND WaitFor(Find found) {
    for (int i = 0; i < 600; ++i) {
        if (HWND window = found()) return window;
        Sleep(100);
    }
    return nullptr;
}

// The message box or dialog the program shows over its window.
HWND MessageBoxOf(HWND owner) {
    return WaitFor([owner] {
        HWND dialog = nullptr;
        while ((dialog = FindWindowExW(nullptr, dialog, L"#32770", nullptr))) {
            if (GetWindow(dialog, GW_OWNER) == owner && IsWindowVisible(dialog)) return dialog;
        }
        return HWND{};
    });
}

// The text of a message box: its static control with the message.
std::string MessageText(HWND dialog) {
    HWND text = GetDlgItem(dialog, 0xFFFF);
    wchar_t buffer[1024] = {};
    SendMessageW(text, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer));
    return tessary::win::Utf8(buffer);
}

// The file name box of the open-file dialog (cmb13; its edit on older dialogs, edt1).
constexpr int kFileNameBox = 0x47C;
// The text box of the program's input box.
constexpr int kInputTextBox = 101;

std::string TextOf(HWND control) {
    wchar_t buffer[2048] = {};
    SendMessageW(control, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(buffer));
    return tessary::win::Utf8(buffer);
}

void Answer(HWND dialog, int button) { PostMessageW(dialog, WM_COMMAND, button, 0); }

bool HasSetting(const wchar_t* name) {
    return RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_SZ, nullptr, nullptr,
                        nullptr) == ERROR_SUCCESS;
}

int ListCount(HWND window) {
    return static_cast<int>(SendMessageW(GetDlgItem(window, kList), LVM_GETITEMCOUNT, 0, 0));
}

std::string VersionText(const wchar_t* program, const wchar_t* name) {
    std::vector<char> data(GetFileVersionInfoSizeW(program, nullptr));
    if (data.empty() ||
        !GetFileVersionInfoW(program, 0, static_cast<DWORD>(data.size()), data.data())) {
        return "";
    }
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\040904b0\\" + std::wstring(name);
    if (!VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
        return "";
    }
    return tessary::win::Utf8(std::wstring_view(value, length ? length - 1 : 0));
}

int HeaderHeight(HWND list) {
    RECT header{};
    GetWindowRect(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), &header);
    return header.bottom - header.top;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
    if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::printf("FAILED: cannot start tessary.exe\n");
        return 1;
    }
    // Shown once start-up is over.
    Check(VersionText(argv[1], L"ProductName") == "Tessary" &&
              VersionText(argv[1], L"FileVersion") == TESSARY_VERSION,
          "tessary.exe carries its name and version");
    HWND window = WaitFor([] {
        HWND found = FindWindowW(L"TessaryMainWindow", L"Tessary");
        return found && IsWindowVisible(found) ? found : HWND{};
    });
    Check(window != nullptr, "the window \"Tessary\" opens");
    if (!window) return 1;

    Check(HasSetting(L"Option") && HasSetting(L"Text2") && !HasSetting(L"Filename"),
          "the first start writes Option and Text2, not Filename");

    PostMessageW(GetDlgItem(window, kButton5), BM_CLICK, 0, 0);
    HWND question = MessageBoxOf(window);
    Check(question != nullptr, "Load Sample/Example Files asks a question");
    if (question) Answer(question, IDNO);
    WaitFor([window] { return ListCount(window) == 4 ? window : HWND{}; });
    Check(ListCount(window) == 4, "the four samples are listed");

    // "Add All Word Files In Folder": the input box asks the extension, then the folder
    // browser opens; cancelled, it leaves the list as it was.
    PostMessageW(GetDlgItem(window, kButton4), BM_CLICK, 0, 0);
    HWND input = MessageBoxOf(window);
    const std::string preset = input ? TextOf(GetDlgItem(input, kInputTextBox)) : "";
    Check(input != nullptr && !preset.empty(),
          "the input box asks the extension (preset \"" + preset + "\")");
    if (input) {
        Answer(input, IDOK);
        WaitFor([input] { return IsWindow(input) ? HWND{} : input; });
        HWND browser = MessageBoxOf(window);
        Check(browser != nullptr && browser != input, "then the folder browser opens");
        if (browser) Answer(browser, IDCANCEL);
        if (browser) WaitFor([browser] { return IsWindow(browser) ? HWND{} : browser; });
    }
    Check(ListCount(window) == 4, "a cancelled folder choice leaves the list as it was");

    // The master chosen again through the open-file dialog: its name typed, then Open.
    const std::string master = TextOf(GetDlgItem(window, kText1));
    SendMessageW(GetDlgItem(window, kText1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    PostMessageW(GetDlgItem(window, kButton7), BM_CLICK, 0, 0);
    HWND open = MessageBoxOf(window);
    Check(open != nullptr, "the master's ... button opens the open-file dialog");
    if (open) {
        SetDlgItemTextW(open, kFileNameBox, tessary::win::Utf16(master).c_str());
        Answer(open, IDOK);
        WaitFor([open] { return IsWindow(open) ? HWND{} : open; });
    }
    Check(TextOf(GetDlgItem(window, kText1)) == master, "the chosen master is in its box");

    SendMessageW(GetDlgItem(window, kText2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[2]));
    PostMessageW(GetDlgItem(window, kButton2), BM_CLICK, 0, 0);
    HWND done = MessageBoxOf(window);
    const std::string text = done ? MessageText(done) : "";
    Check(text == "Done.", "Start Inserting ends with \"Done.\" (saw \"" + text + "\")");
    if (done) Answer(done, IDOK);
    const std::string progress = TextOf(GetDlgItem(window, kProgress));
    Check(progress == "Progress Bar",
          "the progress bar's caption is back (saw \"" + progress + "\")");

    // A double-click on the first entry removes it.
    HWND list = GetDlgItem(window, kList);
    const LPARAM firstRow = MAKELPARAM(20, HeaderHeight(list) + 4);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, firstRow);
    PostMessageW(list, WM_LBUTTONUP, 0, firstRow);
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, firstRow);
    PostMessageW(list, WM_LBUTTONUP, 0, firstRow);
    WaitFor([window] { return ListCount(window) == 3 ? window : HWND{}; });
    Check(ListCount(window) == 3, "a double-click removes an entry");

    PostMessageW(window, WM_CLOSE, 0, 0);
    Check(WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0, "the window closes");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return failed ? 1 : 0;
}
