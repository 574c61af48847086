// Drives tessary.exe through window messages, as a user would, and prints what it saw;
// exits 0 when everything was as expected.
//
//   tessary_gui_driver [--via SHORTCUT] TESSARY_EXE OUTPUT_FOLDER SCAN_FOLDER NAME...
//   tessary_gui_driver --word CALL_LOG TESSARY_EXE OUTPUT_FOLDER
//   tessary_gui_driver --show TESSARY_EXE OUTPUT_FOLDER
//
// The first start: its settings; "Load Sample/Example Files" answered No; "Add All Word
// Files In Folder" answered with docx and the folder picker's OK at SCAN_FOLDER (set as the
// last folder), which must list exactly SCAN_FOLDER\NAME... after the samples; the master
// chosen again; "Start Inserting" into OUTPUT_FOLDER ending with "Done."; a double-click
// removing an entry; the window closed. With --via the program is started through its
// shortcut, as from the Start menu.
//
// With --word, Word.Application is the recording server (registered beforehand), which logs
// every call to CALL_LOG: the window checks Word at start-up, lists the samples and runs
// them into OUTPUT_FOLDER (which must end with a backslash); the calls must be the
// backend's for inserting at the start of page 1, in order.
//
// With --show the window is left open with the samples listed, for a screenshot; the driver
// prints the window's place on the screen as "left top width height".
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <commctrl.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "shell/win/Utf16.h"
#include "support/Await.h"
#include "support/CallLog.h"
#include "support/WordCalls.h"
#include "win/Layout.h"

namespace {

using namespace tessary::win;

constexpr wchar_t kSettingsKey[] = L"Software\\VB and VBA Program Settings\\Brackwater\\Tessary";

bool failed = false;

void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    std::fflush(stdout);
    failed = failed || !ok;
}

constexpr DWORD kAwaitMilliseconds =
    std::chrono::milliseconds(tessary::test::kAwaitDeadline).count();

// Waits for found() to give a window, letting the program work; nothing once the wait's
// deadline has passed.
template <class Find>
HWND WaitFor(Find found) {
    HWND window = nullptr;
    tessary::test::Await([&] { return (window = found()) != nullptr; });
    return window;
}

void WaitGone(HWND window) {
    WaitFor([window] { return IsWindow(window) ? HWND{} : window; });
}

// The message box or dialog the program shows over its window.
HWND DialogOf(HWND owner) {
    return WaitFor([owner] {
        HWND dialog = nullptr;
        while ((dialog = FindWindowExW(nullptr, dialog, L"#32770", nullptr))) {
            if (GetWindow(dialog, GW_OWNER) == owner && IsWindowVisible(dialog)) return dialog;
        }
        return HWND{};
    });
}

std::string TextOf(HWND control) {
    wchar_t buffer[2048] = {};
    SendMessageW(control, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(buffer));
    return Utf8(buffer);
}

// The control's text once it is the one expected, or what it holds after a minute: the
// program may still be on its way there.
std::string WaitForText(HWND control, const std::string& expected) {
    WaitFor([control, &expected] { return TextOf(control) == expected ? control : HWND{}; });
    return TextOf(control);
}

// The text of a message box: its static control with the message.
std::string MessageText(HWND dialog) { return TextOf(GetDlgItem(dialog, 0xFFFF)); }

// The file name box of the open-file dialog (cmb13; its edit on older dialogs, edt1).
constexpr int kFileNameBox = 0x47C;
// The text box of the program's input box.
constexpr int kInputTextBox = 101;

void Answer(HWND dialog, int button) { PostMessageW(dialog, WM_COMMAND, button, 0); }

// Clicks a button whose command opens a modal dialog: posted, so the driver stays free.
void Click(HWND window, int button) { PostMessageW(GetDlgItem(window, button), BM_CLICK, 0, 0); }

bool HasSetting(const wchar_t* name) {
    return RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_SZ, nullptr, nullptr,
                        nullptr) == ERROR_SUCCESS;
}

void SaveSetting(const wchar_t* name, const std::wstring& value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

HWND List(HWND window) { return GetDlgItem(window, kList); }

int ListCount(HWND window) {
    return static_cast<int>(SendMessageW(List(window), LVM_GETITEMCOUNT, 0, 0));
}

HWND WaitForCount(HWND window, int count) {
    return WaitFor([window, count] { return ListCount(window) == count ? window : HWND{}; });
}

// The list's entries. The list lives in another process: the item record and its text
// buffer are placed there.
std::vector<std::string> Entries(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    constexpr int kChars = 1024;
    auto* remote = static_cast<char*>(VirtualAllocEx(
        process, nullptr, sizeof(LVITEMW) + kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
    std::vector<std::string> entries;
    for (int i = 0; i < ListCount(window); ++i) {
        LVITEMW item{};
        item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof item);
        item.cchTextMax = kChars;
        WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
        SendMessageW(List(window), LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(remote));
        wchar_t text[kChars] = {};
        ReadProcessMemory(process, remote + sizeof item, text, sizeof text - sizeof(wchar_t),
                          nullptr);
        entries.push_back(Utf8(text));
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return entries;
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
    return Utf8(std::wstring_view(value, length ? length - 1 : 0));
}

int HeaderHeight(HWND list) {
    RECT header{};
    GetWindowRect(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), &header);
    return header.bottom - header.top;
}

// Starts the program (through its shortcut when given one, as the shell does) and waits for
// its window "Tessary" to show.
HWND Start(const std::wstring& program, const std::wstring& shortcut) {
    if (shortcut.empty()) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        std::wstring commandLine = L"\"" + program + L"\"";
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    } else {
        ShellExecuteW(nullptr, nullptr, shortcut.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    return WaitFor([] {
        HWND found = FindWindowW(L"TessaryMainWindow", L"Tessary");
        return found && IsWindowVisible(found) ? found : HWND{};
    });
}

void LoadSamplesAnsweringNo(HWND window) {
    Click(window, kButton5);
    HWND question = DialogOf(window);
    Check(question != nullptr, "Load Sample/Example Files asks a question");
    if (question) Answer(question, IDNO);
    // Gone before the next click, or that click's dialog search would find this question.
    if (question) WaitGone(question);
    WaitForCount(window, 4);
    Check(ListCount(window) == 4, "the four samples are listed");
}

// "Add All Word Files In Folder": the input box asks the extension, then the folder picker
// opens at the last folder; its OK lists the folder's tree.
void ScanFolder(HWND window, const std::wstring& folder, const std::vector<std::string>& expected) {
    SaveSetting(L"LastFolder", folder);
    Click(window, kButton4);
    HWND input = DialogOf(window);
    const std::string preset = input ? WaitForText(GetDlgItem(input, kInputTextBox), "doc") : "";
    Check(input != nullptr && preset == "doc",
          "the input box asks the extension (preset \"" + preset + "\")");
    if (!input) return;
    SetDlgItemTextW(input, kInputTextBox, L"docx");
    Answer(input, IDOK);
    WaitGone(input);
    HWND picker = DialogOf(window);
    Check(picker != nullptr && picker != input, "then the folder picker opens");
    if (!picker) return;
    Answer(picker, IDOK);
    WaitGone(picker);
    const int count = 4 + static_cast<int>(expected.size());
    WaitForCount(window, count);
    const std::vector<std::string> entries = Entries(window);
    const std::vector<std::string> added(entries.begin() + std::min<size_t>(4, entries.size()),
                                         entries.end());
    std::string seen;
    for (const std::string& entry : added) seen += " \"" + entry + "\"";
    Check(added == expected,
          "the picked folder's tree is listed after the samples (saw" + seen + ")");
}

// The master chosen again through the open-file dialog: its name typed, then Open.
void ChooseMasterAgain(HWND window) {
    const std::string master = TextOf(GetDlgItem(window, kText1));
    SendMessageW(GetDlgItem(window, kText1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    Click(window, kButton7);
    HWND open = DialogOf(window);
    Check(open != nullptr, "the master's ... button opens the open-file dialog");
    if (open) {
        SetDlgItemTextW(open, kFileNameBox, Utf16(master).c_str());
        Answer(open, IDOK);
        WaitGone(open);
    }
    Check(WaitForText(GetDlgItem(window, kText1), master) == master,
          "the chosen master is in its box");
}

void StartInserting(HWND window, const wchar_t* outputFolder) {
    SendMessageW(GetDlgItem(window, kText2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(outputFolder));
    Click(window, kButton2);
    HWND done = DialogOf(window);
    const std::string text = done ? MessageText(done) : "";
    Check(text == "Done.", "Start Inserting ends with \"Done.\" (saw \"" + text + "\")");
    if (done) Answer(done, IDOK);
    if (done) WaitGone(done);
    const std::string progress = WaitForText(GetDlgItem(window, kProgress), "Progress Bar");
    Check(progress == "Progress Bar",
          "the progress bar's caption is back (saw \"" + progress + "\")");
}

// A double-click on the first entry removes it.
void DoubleClickFirstEntry(HWND window) {
    const int before = ListCount(window);
    HWND list = List(window);
    const LPARAM firstRow = MAKELPARAM(20, HeaderHeight(list) + 4);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, firstRow);
    PostMessageW(list, WM_LBUTTONUP, 0, firstRow);
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, firstRow);
    PostMessageW(list, WM_LBUTTONUP, 0, firstRow);
    WaitForCount(window, before - 1);
    Check(ListCount(window) == before - 1, "a double-click removes an entry");
}

void Close(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    PostMessageW(window, WM_CLOSE, 0, 0);
    Check(process && WaitForSingleObject(process, kAwaitMilliseconds) == WAIT_OBJECT_0,
          "the window closes");
    if (process) CloseHandle(process);
}

int FirstStart(const std::wstring& program, const std::wstring& shortcut,
               const wchar_t* outputFolder, const std::wstring& scanFolder,
               const std::vector<std::string>& scanned) {
    Check(VersionText(program.c_str(), L"ProductName") == "Tessary" &&
              VersionText(program.c_str(), L"FileVersion") == TESSARY_VERSION &&
              ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0) > 0,
          "tessary.exe carries its name, version and icon");
    HWND window = Start(program, shortcut);
    Check(window != nullptr, shortcut.empty() ? "the window \"Tessary\" opens"
                                              : "its shortcut opens the window \"Tessary\"");
    if (!window) return 1;
    Check(HasSetting(L"Option") && HasSetting(L"Text2") && !HasSetting(L"Filename"),
          "the first start writes Option and Text2, not Filename");

    LoadSamplesAnsweringNo(window);
    ScanFolder(window, scanFolder, scanned);
    ChooseMasterAgain(window);
    StartInserting(window, outputFolder);
    DoubleClickFirstEntry(window);
    Close(window);
    return failed ? 1 : 0;
}

std::vector<std::string> LogLines(const std::wstring& path) {
    std::ifstream log(path.c_str(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return tessary::automation::WithoutGets(lines);
}

// Word checked at start-up, then one Word for the run: each target opened, the insertion
// point at the start of page 1, the master inserted, the result saved and the target closed
// unsaved.
std::vector<std::string> WordCalls(const std::string& master,
                                   const std::vector<std::string>& targets,
                                   const std::string& outputFolder) {
    std::vector<std::string> calls = {"create Word.Application()", "call Quit()",
                                      "release Word.Application()", "create Word.Application()"};
    for (const std::string& target : targets) {
        const std::string name = target.substr(target.find_last_of('\\') + 1);
        for (const std::string& call :
             tessary::test::JoinCalls({{"call Documents.Open(BSTR&=" + target + ")"},
                                       tessary::test::StartOfFirstPageCalls(),
                                       {tessary::test::InsertFileCall(master),
                                        "call SaveAs(BSTR&=" + outputFolder + name + ")",
                                        "call Close(SaveChanges:I4=0)"}})) {
            calls.push_back(call);
        }
    }
    calls.push_back("call Quit(SaveChanges:I4=0)");
    calls.push_back("release Word.Application()");
    return calls;
}

int WithWord(const std::wstring& callLog, const std::wstring& program,
             const wchar_t* outputFolder) {
    SetEnvironmentVariableW(L"TESSARY_COM_LOG", callLog.c_str());
    HWND window = Start(program, L"");
    Check(window != nullptr, "the window \"Tessary\" opens with Word");
    if (!window) return 1;
    LoadSamplesAnsweringNo(window);
    const std::string master = TextOf(GetDlgItem(window, kText1));
    const std::vector<std::string> targets = Entries(window);
    StartInserting(window, outputFolder);
    Close(window);

    const std::vector<std::string> expected = WordCalls(master, targets, Utf8(outputFolder));
    const std::vector<std::string> calls = LogLines(callLog);
    size_t same = 0;
    while (same < calls.size() && same < expected.size() && calls[same] == expected[same]) ++same;
    std::string seen = std::to_string(calls.size()) + " calls";
    if (calls != expected) {
        seen += "; call " + std::to_string(same + 1) + " was \"" +
                (same < calls.size() ? calls[same] : "") + "\" where \"" +
                (same < expected.size() ? expected[same] : "") + "\" was due";
    }
    Check(calls == expected, "Word gets the calls of the run, in order (" + seen + ")");
    return failed ? 1 : 0;
}

int Show(const std::wstring& program, const wchar_t* outputFolder) {
    HWND window = Start(program, L"");
    if (!window) return 1;
    LoadSamplesAnsweringNo(window);
    SendMessageW(GetDlgItem(window, kText2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(outputFolder));
    RECT place{};
    GetWindowRect(window, &place);
    std::printf("%ld %ld %ld %ld\n", place.left, place.top, place.right - place.left,
                place.bottom - place.top);
    return failed ? 1 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == L"--word") return WithWord(args[1], args[2], argv[4]);
    if (args.size() == 3 && args[0] == L"--show") return Show(args[1], argv[3]);
    const bool via = args.size() > 1 && args[0] == L"--via";
    const size_t first = via ? 2 : 0;
    if (args.size() < first + 3) return 2;
    const std::wstring scanFolder = args[first + 2];
    std::vector<std::string> scanned;
    for (size_t i = first + 3; i < args.size(); ++i) {
        scanned.push_back(Utf8(scanFolder + L"\\" + args[i]));
    }
    return FirstStart(args[first], via ? args[1] : L"", argv[first + 2], scanFolder, scanned);
}
