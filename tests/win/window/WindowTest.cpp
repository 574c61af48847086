// The Win32 window built in the test's own process and driven by the messages the system
// sends it: the pointer shapes over its surfaces, entries moved by dragging them in the
// list, and files dropped on the list through its OLE drop target.
#include <ole2.h>
#include <shlobj.h>
#include <windows.h>

#include <commctrl.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tuple>

#include "shell/FsPath.h"
#include "shell/win/Utf16.h"
#include "support/RecordingAutomation.h"
#include "support/ScriptedPorts.h"
#include "support/TestSupport.h"
#include "win/Layout.h"
#include "win/ListDropTarget.h"
#include "win/MainWindow.h"
#include "win/WinPorts.h"

namespace tessary::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using win::kButton2;
using win::kButton5;
using win::kList;
using win::kText1;
using win::kText2;

// Brings up OLE on the test thread for the whole run; the window's drop-target registration and
// the calls to DragData need it.
class OleApartment : public ::testing::Environment {
public:
    void SetUp() override { OleInitialize(nullptr); }
    void TearDown() override { OleUninitialize(); }
};

// Registered during static initialisation; gtest takes ownership and calls SetUp before the first
// test.
[[maybe_unused]] const auto* apartment = ::testing::AddGlobalTestEnvironment(new OleApartment);

// A drag's data: a file list (CF_HDROP) or, without files, a plain text.
class DragData final : public IDataObject {
public:
    // An empty file list makes the object offer text instead of a file list.
    explicit DragData(std::vector<std::wstring> files) : files_(std::move(files)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = iid == IID_IUnknown || iid == IID_IDataObject ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // Counts are fixed at 1 because each DragData lives on the test's stack and is never freed
    // through Release.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        // Exactly one format is offered, and only in global memory.
        const CLIPFORMAT offered = files_.empty() ? CF_UNICODETEXT : CF_HDROP;
        return format->cfFormat == offered && (format->tymed & TYMED_HGLOBAL) ? S_OK
                                                                              : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        // With no release object, the receiver frees the global memory itself.
        medium->pUnkForRelease = nullptr;
        // Even the text is a path, so refusing it has to depend on its format, not its content.
        medium->hGlobal = files_.empty() ? Text(L"C:\\a.docx") : FileList();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    static HGLOBAL Text(const std::wstring& text) {
        // GHND gives movable, zeroed memory; the size includes the terminating NUL.
        HGLOBAL memory = GlobalAlloc(GHND, (text.size() + 1) * sizeof(wchar_t));
        std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        return memory;
    }
    // The shell's form: the header, then each path and its NUL, then one more NUL.
    HGLOBAL FileList() const {
        std::wstring paths;
        for (const std::wstring& file : files_) paths += file + L'\0';
        paths += L'\0';
        // For the single file C:\a, paths is C:\a, NUL, NUL: 6 wide characters, 12 bytes after the
        // header.
        const size_t bytes = paths.size() * sizeof(wchar_t);
        // GHND zeroes the header fields not set below.
        HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
        auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
        // pFiles is the offset from the header's start to the first path; fWide marks the paths as
        // UTF-16.
        header->pFiles = sizeof(DROPFILES);
        header->fWide = TRUE;
        std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), paths.data(), bytes);
        GlobalUnlock(memory);
        return memory;
    }

    std::vector<std::wstring> files_;
};

class WindowTest : public ::testing::Test {
protected:
    // Members are built in order of declaration, so dir, settings and engines exist before window
    // takes them; window gets dir as its folder.
    WindowTest() : window(GetModuleHandleW(nullptr), settings, engines, dir.str()) {
        window.ports().form.SetListColumn(" Word File(s)", 7000);  // as start-up adds it
        // The window of the test before, destroyed, asked the thread to end; this window's
        // commands would take that for their own window's closing.
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    HWND Control(int id) { return window.control(id); }
    // The system's question to the surface under a moving pointer; the shape it leaves.
    HCURSOR PointerOver(HWND surface) {
        // Cleared first so that a surface which sets no cursor shows null, not the shape left by
        // the step before.
        SetCursor(nullptr);
        // The arguments the system sends for a pointer moving over a client area: the surface's
        // handle, then the hit-test code and the mouse message in the low and high words.
        SendMessageW(surface, WM_SETCURSOR, reinterpret_cast<WPARAM>(surface),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    }
    static HCURSOR System(LPCWSTR cursor) { return LoadCursorW(nullptr, cursor); }

    std::vector<std::string> Entries() {
        std::vector<std::string> entries;
        // List positions are 1-based, up to Count inclusive.
        for (int i = 1; i <= window.ports().list.Count(); ++i) {
            entries.push_back(window.ports().list.EntryAt(i));
        }
        return entries;
    }
    // The middle of entry position's row, in the list's coordinates.
    LPARAM Row(int position) {
        RECT row{};
        // LVM_GETITEMRECT reads which part to measure from left on input, here the whole row, and
        // takes a 0-based index.
        row.left = LVIR_BOUNDS;
        SendMessageW(Control(kList), LVM_GETITEMRECT, static_cast<WPARAM>(position - 1),
                     reinterpret_cast<LPARAM>(&row));
        // Packs the row's middle as the x and y words a mouse message carries.
        return MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
    }

    TempDir dir;
    MemorySettingsStore settings;
    automation::RecordingFactory engines;
    // Declared last, so it is destroyed first, while the folder, store and factory it was given
    // still exist.
    win::MainWindow window;
};

TEST_F(WindowTest, ButtonsShowTheHandAndTheHourglassIsNeverReplaced) {
    struct Step {
        const char* surface;
        HWND over;
        HCURSOR shape;
        int pointer;  // the window's pointer value afterwards
    };
    // Steps run in order: Start Inserting after the background shows that the hand is set again,
    // and the output box, having no rule of its own, keeps what the step before left.
    const Step idle[] = {
        {"Start Inserting", Control(kButton2), System(IDC_HAND), kPointerCustom},
        {"the master box", Control(kText1), System(IDC_IBEAM), kPointerDefault},
        {"Load Sample/Example Files", Control(kButton5), System(IDC_HAND), kPointerCustom},
        {"the background", window.handle(), System(IDC_ARROW), kPointerDefault},
        {"Start Inserting", Control(kButton2), System(IDC_HAND), kPointerCustom},
        // No rule of its own: the window's pointer shows.
        {"the output folder box", Control(kText2), System(IDC_HAND), kPointerCustom},
    };
    for (const Step& step : idle) {
        EXPECT_EQ(PointerOver(step.over), step.shape) << step.surface;
        EXPECT_EQ(window.ports().form.Pointer(), step.pointer) << step.surface;
    }

    // Once busy, each of these surfaces, the list included, shows the wait cursor, and the
    // window's pointer stays the hourglass.
    window.ports().form.SetPointer(kPointerHourglass);
    for (HWND over : {Control(kButton2), Control(kText1), window.handle(), Control(kList)}) {
        EXPECT_EQ(PointerOver(over), System(IDC_WAIT));
        EXPECT_EQ(window.ports().form.Pointer(), kPointerHourglass);
    }
}

TEST_F(WindowTest, DraggingAnEntryTradesPlacesAndTheReleaseShowsTheArrowOverTheList) {
    for (const char* path :
         {"C:\\A.docx", "C:\\B.docx", "C:\\C.docx", "C:\\D.docx", "C:\\E.docx"}) {
        window.ports().list.Append(path);
    }
    HWND list = Control(kList);
    // Entry 3 is pressed and carried over rows 4 and 5. Each row it passes trades places with it:
    // A B D C E, then A B D E C.
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, Row(3));
    SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, Row(4));
    SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, Row(5));
    SendMessageW(list, WM_LBUTTONUP, 0, Row(5));

    EXPECT_THAT(Entries(),
                ElementsAre("C:\\A.docx", "C:\\B.docx", "C:\\D.docx", "C:\\E.docx", "C:\\C.docx"));
    // The carried entry stays selected at its new 1-based position.
    EXPECT_EQ(window.ports().list.SelectedPosition(), 5);
    // The list's own pointer now, whatever the window shows.
    window.ports().form.SetPointer(kPointerHourglass);
    EXPECT_EQ(PointerOver(list), System(IDC_ARROW));
}

TEST_F(WindowTest, ThePressOnTheEmptyAreaKeepsTheSelection) {
    window.ports().list.Append("C:\\A.docx");
    window.ports().list.Append("C:\\B.docx");
    window.ports().list.Select(2);
    RECT area{};
    GetClientRect(Control(kList), &area);
    // 10 pixels in from the left and 5 above the bottom edge, taken to be below the two rows,
    // where no entry lies.
    SendMessageW(Control(kList), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, area.bottom - 5));
    SendMessageW(Control(kList), WM_LBUTTONUP, 0, MAKELPARAM(10, area.bottom - 5));
    EXPECT_EQ(window.ports().list.SelectedPosition(), 2);
}

TEST_F(WindowTest, AFileListIsTakenAsACopyAndAnythingElseCannotBeDropped) {
    const std::string folder = dir.str() + "\\Stapel ü";
    std::filesystem::create_directories(FsPath(folder + "\\Anhänge"));
    std::ofstream(FsPath(folder + "\\Brief ü.docx")) << "x";
    std::ofstream(FsPath(folder + "\\Anhänge\\b.txt")) << "x";
    const std::wstring file = L"C:\\Ablage\\~b ü.doc";
    struct Case {
        const char* name;
        std::vector<std::wstring> files;
        DWORD allowed;
        DWORD taken;
        std::vector<std::string> listed;
    };
    // The folder in the first case is expanded into the files under it, sub-folders included,
    // after the plain paths in the order given.
    const Case cases[] = {
        {"files and a folder, as the source orders them",
         {file, L"C:\\a.txt", win::Utf16(folder)},
         DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
         DROPEFFECT_COPY,
         {"C:\\Ablage\\~b ü.doc", "C:\\a.txt", folder + "\\Brief ü.docx",
          folder + "\\Anhänge\\b.txt"}},
        {"a source that only links",
         {file},
         DROPEFFECT_LINK,
         DROPEFFECT_LINK,
         {"C:\\Ablage\\~b ü.doc"}},
        // A move would have the source delete the files it lets go.
        {"a source that only moves", {file}, DROPEFFECT_MOVE, DROPEFFECT_NONE, {}},
        {"a text", {}, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE, {}},
    };
    IDropTarget& target = window.dropTarget();
    for (const Case& c : cases) {
        // Cleared so that each case's entries stand alone.
        window.ports().list.Clear();
        DragData data(c.files);
        // Each call gets its own copy of the allowed effects, because the target writes its answer
        // over it.
        DWORD entered = c.allowed, over = c.allowed, dropped = c.allowed;
        // Enter, over and drop come in the order a real drag uses, and all three must give the
        // same effect.
        EXPECT_EQ(target.DragEnter(&data, MK_LBUTTON, {0, 0}, &entered), S_OK);
        EXPECT_EQ(target.DragOver(MK_LBUTTON, {1, 1}, &over), S_OK);
        EXPECT_EQ(target.Drop(&data, 0, {1, 1}, &dropped), S_OK);
        EXPECT_EQ(entered, c.taken) << c.name;
        EXPECT_EQ(over, c.taken) << c.name;
        EXPECT_EQ(dropped, c.taken) << c.name;
        EXPECT_THAT(Entries(), ElementsAreArray(c.listed)) << c.name;
    }
}

TEST_F(WindowTest, ClosingTheWindowWhileACommandYieldsEndsTheProgram) {
    // EXPECT_EXIT runs the block in a child process. The yield after the window is gone must end
    // that process with code 0 and nothing on standard error, so the fprintf must never run.
    EXPECT_EXIT(
        {
            window.commands().Close();
            DestroyWindow(window.handle());
            window.ports().pump.Yield();
            std::fprintf(stderr, "the command went on");
        },
        ::testing::ExitedWithCode(0), "^$");
}

// The tooltip windows the window owns, asked for what they show over the list.
std::wstring ListTooltip(HWND window, HWND list) {
    struct Search {
        HWND window, list;
        std::wstring text;
    } search{window, list, L""};
    // Every window of the test thread is visited, and the tooltips are picked out by their owner.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND tip, LPARAM found) {
            auto& search = *reinterpret_cast<Search*>(found);
            wchar_t text[512] = {};
            TOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            tool.hwnd = search.window;
            // The tool is named by the owning window, with the list's handle as its id.
            tool.uId = reinterpret_cast<UINT_PTR>(search.list);
            tool.lpszText = text;
            if (GetWindow(tip, GW_OWNER) == search.window) {
                // The 512 passed here is the size of text, so the answer stays within it.
                SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
            }
            // An empty answer keeps any text found earlier; the last non-empty answer wins.
            if (*text) search.text = text;
            // TRUE keeps the enumeration going over every window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.text;
}

TEST_F(WindowTest, TheListTellsWhatCanBeDoneWithIt) {
    EXPECT_EQ(ListTooltip(window.handle(), Control(kList)),
              L"Drag and drop files here. Double-click item to remove it. Move | line to right "
              L"and out of window to reveal full names.");
}

// The window's background and a frame's caption, as the window paints them.
std::tuple<COLORREF, COLORREF> Colours(HWND window, HWND frame) {
    HDC screen = GetDC(nullptr);
    HDC canvas = CreateCompatibleDC(screen);
    // An 8 by 8 memory bitmap gives the window a surface to erase into without drawing on screen.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    HGDIOBJ old = SelectObject(canvas, bitmap);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas), 0);
    // Pixel (2,2) lies inside the erased area.
    const COLORREF background = GetPixel(canvas, 2, 2);
    SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas),
                 reinterpret_cast<LPARAM>(frame));
    // The caption colour is read as the background colour the handler sets on the device context,
    // not from the brush it returns.
    const COLORREF caption = GetBkColor(canvas);
    // The old bitmap is put back before the new one is deleted, because GDI won't delete an object
    // that is still selected.
    SelectObject(canvas, old);
    DeleteObject(bitmap);
    DeleteDC(canvas);
    ReleaseDC(nullptr, screen);
    return {background, caption};
}

TEST_F(WindowTest, TheSkinPaintsTheWindowAndItsFramesInTheButtonFace) {
    const COLORREF white = RGB(255, 255, 255), face = GetSysColor(COLOR_BTNFACE);
    // Before any skin, the background and the caption both read white.
    EXPECT_EQ(Colours(window.handle(), Control(win::kFrame2)), std::tuple(white, white));
    // The skin path lies in a folder the test never creates; the colours after it follow the
    // system's button face.
    window.ports().form.ApplySkin(dir.str() + "\\x\\o.cjs");
    EXPECT_EQ(Colours(window.handle(), Control(win::kFrame2)), std::tuple(face, face));
}

TEST_F(WindowTest, TheListIsRegisteredAsADropTarget) {
    // A second registration is refused only while the window's own is in place.
    EXPECT_EQ(RegisterDragDrop(Control(kList), &window.dropTarget()), DRAGDROP_E_ALREADYREGISTERED);
}

}  // namespace
}  // namespace tessary::test
