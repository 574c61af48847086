/*
 * Builds the main window from the kControls table: it registers the class, sizes the client area
 * from twips at the screen's DPI, centres the window, creates each control, then makes the ports,
 * the commands and the list's drop target, in that order. Procedure finds the MainWindow through
 * GWLP_USERDATA, which WM_NCCREATE fills from the pointer given to CreateWindowExW. Messages reach
 * Handle only once commands_ exists. Handle turns button clicks, edit changes, combo selections
 * and list notifications into single calls on WindowCommands.
 */
#include "win/MainWindow.h"

#include <commctrl.h>

#include "shell/win/Utf16.h"
#include "win/Layout.h"
#include "win/ListDropTarget.h"
#include "win/WinPorts.h"

namespace tessary::win {
namespace {

constexpr wchar_t kWindowClass[] = L"TessaryMainWindow";

// Frames are BUTTON-class group boxes. Each id not named in the switch, which is the seven
// buttons, becomes a push button with a tab stop.
DWORD StyleOf(const ControlLayout& control) {
    const DWORD common = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    switch (control.id) {
        case kFrame1:
        case kFrame2:
        case kFrame3:
            return common | BS_GROUPBOX;
        case kList:
            return common | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
        case kCombo:
            return common | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
        case kText1:
        case kText2:
            return common | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
        case kProgress:
            return common;
        default:
            return common | WS_TABSTOP | BS_PUSHBUTTON;
    }
}

// A control inside a frame sits at the frame's corner plus its own place.
Place Absolute(const ControlLayout& control) {
    Place place = control.place;
    if (control.frame) {
        for (const ControlLayout& frame : kControls) {
            // Frames 1 to 3 map onto kFrame1 to kFrame3 by offset. For example, kCombo (frame 2)
            // at (240, 300) inside kFrame2 at (120, 3750) lands at (360, 4050) in the window.
            if (frame.id == kFrame1 + control.frame - 1) {
                place.left += frame.place.left;
                place.top += frame.place.top;
            }
        }
    }
    return place;
}

// The system's DPI; the program declares itself DPI-aware.
int Dpi(HWND window) {
    HDC context = GetDC(window);
    const int dpi = GetDeviceCaps(context, LOGPIXELSY);
    ReleaseDC(window, context);
    return dpi;
}

HFONT ArialBold(int points, HWND window) {
    // A negative height asks for the character height rather than the cell height. At 96 DPI a
    // 9-point font gives -MulDiv(9, 96, 72) = -12 pixels.
    const int height = -MulDiv(points, Dpi(window), 72);
    return CreateFontW(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FF_SWISS,
                       L"Arial");
}

// The progress bar as drawn by its class, with its caption centred over it.
// font: the caption's font, given with the subclass.
LRESULT CALLBACK CaptionedProgress(HWND bar, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                   DWORD_PTR font) {
    if (message == WM_SETTEXT) {
        // The class does not keep a text of its own; the default window procedure does.
        return DefWindowProcW(bar, message, w, l);
    }
    if (message != WM_PAINT) return DefSubclassProc(bar, message, w, l);
    // The class paints the bar first, and the caption is drawn afterwards, so it lies over the
    // filled part.
    const LRESULT painted = DefSubclassProc(bar, message, w, l);
    // A caption longer than 511 characters is cut; the zeroed buffer always ends in a NUL.
    wchar_t caption[512] = {};
    GetWindowTextW(bar, caption, 512);
    RECT area{};
    GetClientRect(bar, &area);
    HDC context = GetDC(bar);
    // A transparent background keeps the bar visible between the letters.
    SetBkMode(context, TRANSPARENT);
    HGDIOBJ old = SelectObject(context, reinterpret_cast<HGDIOBJ>(font));
    DrawTextW(context, caption, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(context, old);
    ReleaseDC(bar, context);
    return painted;
}

}  // namespace

// MulDiv rounds the result: at 96 DPI, 8040 twips give 8040 * 96 / 1440 = 536 pixels and 7470 give
// 498.
int TwipsToPixels(int twips, HWND window) { return MulDiv(twips, Dpi(window), 1440); }

MainWindow::MainWindow(HINSTANCE instance, SettingsStore& settings,
                       automation::AutomationFactory& engines, std::string programFolder)
    : instance_(instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &MainWindow::Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.hIcon = LoadIconW(instance, L"IDI_TESSARY");
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // this goes in as the creation parameter for Procedure to store. The default size is replaced
    // below, once the window exists to read the DPI from.
    window_ = CreateWindowExW(0, kWindowClass, L"Form1", style, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    // The client area's size, the window centred on the screen.
    RECT client{0, 0, TwipsToPixels(kClientWidth, window_), TwipsToPixels(kClientHeight, window_)};
    // The rectangle grows by this style's caption and borders, so the client area, not the outer
    // frame, gets the layout's size.
    AdjustWindowRectEx(&client, style, FALSE, 0);
    const int width = client.right - client.left, height = client.bottom - client.top;
    SetWindowPos(window_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER);
    // The controls are created while commands_ is still null, so any notifications they send go to
    // DefWindowProcW and not to the commands.
    CreateControls();

    // The ports come first because the commands are built from them. The drop target comes after
    // the commands because it keeps a reference to them.
    ports_ = std::make_unique<WinPorts>(*this, settings);
    commands_ =
        std::make_unique<WindowCommands>(ports_->Ports(), engines, std::move(programFolder));
    // Files dragged from the shell; needs OLE, which the program initialises first.
    dropTarget_ = std::make_unique<ListDropTarget>(*commands_);
    // Registered on the list, not the window, so only drags over the list reach the target.
    RegisterDragDrop(control(kList), dropTarget_.get());
    // Subclass id 1 carries this as its data, which ListProcedure casts back.
    SetWindowSubclass(control(kList), &MainWindow::ListProcedure, 1,
                      reinterpret_cast<DWORD_PTR>(this));
}

MainWindow::~MainWindow() {
    // IsWindow skips the call when WM_CLOSE has already destroyed the window.
    if (IsWindow(window_)) DestroyWindow(window_);
    // The fonts are deleted only after the window and its controls are gone, because the controls
    // were given them by WM_SETFONT.
    DeleteObject(font_);
    DeleteObject(buttonFont_);
}

bool MainWindow::Load() { return commands_->Load(); }

IDropTarget& MainWindow::dropTarget() { return *dropTarget_; }

void MainWindow::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

void MainWindow::CreateControls() {
    // Both fonts exist before the loop, since each control gets one as it is created.
    font_ = ArialBold(9, window_);
    buttonFont_ = ArialBold(11, window_);
    for (const ControlLayout& control : kControls) {
        const Place place = Absolute(control);
        HWND created = CreateWindowExW(
            0, control.className, control.caption, StyleOf(control),
            TwipsToPixels(place.left, window_), TwipsToPixels(place.top, window_),
            TwipsToPixels(place.width, window_), TwipsToPixels(place.height, window_), window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance_, nullptr);
        // This test relies on the button ids being contiguous, 201 to 207.
        const bool button = control.id >= kButton1 && control.id <= kButton7;
        SendMessageW(created, WM_SETFONT, reinterpret_cast<WPARAM>(button ? buttonFont_ : font_),
                     TRUE);
    }
    // The frames lie under the controls inside them (which clip their siblings), not over
    // them; frames take no focus, so the tab order stays the creation order.
    for (int frame : {kFrame1, kFrame2, kFrame3}) {
        SetWindowPos(control(frame), HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The caption font is handed to the subclass as its data and used on every paint.
    SetWindowSubclass(control(kProgress), &CaptionedProgress, 1,
                      reinterpret_cast<DWORD_PTR>(font_));
    SendMessageW(control(kList), LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    AddListTooltip();
}

// The list's tooltip, over all of the list while the pointer rests on it, wrapped and long
// enough shown to be read.
void MainWindow::AddListTooltip() {
    // TTS_ALWAYSTIP shows the tip even when the window is inactive. The tooltip is owned by the
    // main window.
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                               nullptr, instance_, nullptr);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes uId the list's handle, so the whole list is the tool. TTF_SUBCLASS lets
    // the tooltip watch the list's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control(kList));
    tool.lpszText = const_cast<wchar_t*>(kListTooltip);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A maximum width turns on wrapping: 5000 twips is 333 pixels at 96 DPI.
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, TwipsToPixels(5000, window_));
    // The tip stays up for 20000 ms instead of the default.
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 20000);
}

void MainWindow::OnCommand(int id, int notification) {
    // Only clicks reach the button switch. Other notifications fall through to the id tests below,
    // which no button id matches.
    if (notification == BN_CLICKED) {
        switch (id) {
            case kButton1:
                return commands_->AddFiles();
            case kButton2:
                return commands_->StartInserting();
            case kButton3:
                return commands_->ClearList();
            case kButton4:
                return commands_->ScanFolder();
            case kButton5:
                return commands_->LoadSamples();
            case kButton6:
                return commands_->BrowseOutputFolder();
            case kButton7:
                return commands_->BrowseMaster();
        }
    }
    if (id == kText1 && notification == EN_CHANGE) return commands_->MasterChanged();
    if (id == kText2 && notification == EN_CHANGE) return commands_->OutputFolderChanged();
    if (id == kCombo && notification == CBN_SELCHANGE) return commands_->ModeChanged();
}

void MainWindow::UseButtonFace() {
    buttonFace_ = true;
    // Erasing the whole client area sends WM_ERASEBKGND, which repaints with the new brush.
    InvalidateRect(window_, nullptr, TRUE);
}

HBRUSH MainWindow::Background() const {
    // System colour brushes and stock brushes are never deleted, so no cleanup is needed here.
    return buttonFace_ ? GetSysColorBrush(COLOR_BTNFACE)
                       : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

// The list's double-clicks and keys; the shift state as 1 Shift, 2 Ctrl, 4 Alt.
void MainWindow::OnListNotify(const NMHDR& header) {
    if (header.idFrom != kList) return;
    switch (header.code) {
        case NM_DBLCLK:
            return commands_->ListDoubleClick();
        case LVN_KEYDOWN: {
            // A negative GetKeyState means the key was down when the message was sent; Shift with
            // Ctrl gives 3.
            const int shift = (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) |
                              (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                              (GetKeyState(VK_MENU) < 0 ? 4 : 0);
            // NMHDR is the first member of NMLVKEYDOWN, so for LVN_KEYDOWN the header can be read
            // as the whole notification.
            return commands_->ListKeyDown(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey,
                                          shift);
        }
    }
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    // Messages that arrive before WM_NCCREATE find GWLP_USERDATA at 0, so self is null and they
    // get default handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // commands_ is null until late in the constructor, which keeps Handle away from half-built
    // state.
    if (!self || !self->commands_) return DefWindowProcW(window, message, w, l);
    return self->Handle(message, w, l);
}

LRESULT MainWindow::Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND:
            // For WM_COMMAND the low word is the control id and the high word is the notification
            // code.
            OnCommand(LOWORD(w), HIWORD(w));
            return 0;
        case WM_NOTIFY:
            OnListNotify(*reinterpret_cast<NMHDR*>(l));
            return 0;
        case WM_ERASEBKGND: {
            RECT area{};
            GetClientRect(window_, &area);
            // Returning TRUE tells Windows the background is already erased.
            FillRect(reinterpret_cast<HDC>(w), &area, Background());
            return TRUE;
        }
        case WM_CTLCOLORSTATIC:
            // The frames' captions on the window's own colour, not on the dialog grey.
            SetBkColor(reinterpret_cast<HDC>(w),
                       buttonFace_ ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
            // The returned brush fills behind the caption text.
            return reinterpret_cast<LRESULT>(Background());
        case WM_SETCURSOR:
            // A false result falls through to DefWindowProcW, which lets the control show its own
            // shape.
            if (OnSetCursor(reinterpret_cast<HWND>(w), LOWORD(l), HIWORD(l))) return TRUE;
            break;
        case WM_CLOSE:
            // The commands are told before the window goes, while the controls can still be read.
            commands_->Close();
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            // The drop target is revoked while the list still exists, before its child windows are
            // destroyed.
            RevokeDragDrop(control(kList));
            // This ends the message loop.
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window_, message, w, l);
}

}  // namespace tessary::win
