// The main window's mouse: the pointer shape over each surface, with the pointer moves
// the window's rules hear of, and the list's press, moves and release that move entries.
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include "win/Layout.h"
#include "win/MainWindow.h"
#include "win/WinPorts.h"

namespace tessary::win {

// The pointer over one of the window's surfaces: a move is told to the commands first (their
// rules may change the pointer value), then the shape is shown. The list shows its own
// pointer unless that is the default; the default leaves each control its own shape.
bool MainWindow::OnSetCursor(HWND over, int hit, int mouseMessage) {
    if (hit != HTCLIENT) return false;
    HWND list = control(kList);
    const bool overList = over == list || IsChild(list, over);
    if (mouseMessage == WM_MOUSEMOVE && !overList) TellPointerMove(over);
    HCURSOR shape = ports_->form.Cursor();
    if (overList && ports_->list.Pointer() != kPointerDefault) shape = ports_->list.Cursor();
    if (!shape) return false;
    SetCursor(shape);
    return true;
}

// The list tells its moves itself (HandleList); the other surfaces are told here. A frame
// lets the pointer through to the window, and the window's rule is the frames' rule.
void MainWindow::TellPointerMove(HWND over) {
    const int id = GetDlgCtrlID(over);
    if (over == window_) return commands_->PointerOverBackground();
    if (id >= kButton1 && id <= kButton7) return commands_->PointerOverButton(id - kButton1 + 1);
    if (id == kText1) commands_->PointerOverMasterBox();
}

void MainWindow::RefreshPointer() {
    POINT at{};
    GetCursorPos(&at);
    HWND over = WindowFromPoint(at);
    if (over != window_ && !IsChild(window_, over)) return;
    SendMessageW(over, WM_SETCURSOR, reinterpret_cast<WPARAM>(over), MAKELPARAM(HTCLIENT, 0));
}

LRESULT CALLBACK MainWindow::ListProcedure(HWND list, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                           DWORD_PTR self) {
    return reinterpret_cast<MainWindow*>(self)->HandleList(list, message, w, l);
}

// The list's mouse for moving entries by dragging: press, entry click, moves and release go
// to the commands. A left press is handled here, not by the list control, whose own press
// waits for a drag of its own and tells the click only at the release.
LRESULT MainWindow::HandleList(HWND list, UINT message, WPARAM w, LPARAM l) {
    const int x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
    switch (message) {
        case WM_LBUTTONDOWN:
            commands_->ListMouseDown();
            PressEntry(list, x, y);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            commands_->ListMouseDown();
            break;
        case WM_MOUSEMOVE: {
            POINT screen{x, y};
            ClientToScreen(list, &screen);
            commands_->ListMouseMove(x, y, screen.y);
            // With a button held the entries move by the commands, not by selecting.
            if (w & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) return 0;
            break;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            if (GetCapture() == list) ReleaseCapture();
            commands_->ListMouseUp();
            break;
    }
    return DefSubclassProc(list, message, w, l);
}

// A press on an entry selects it and is the entry click; a press on the empty area keeps
// the selection, so that a double-click there removes the selected entry.
void MainWindow::PressEntry(HWND list, int x, int y) {
    SetFocus(list);
    SetCapture(list);
    const int position = ports_->list.HitTest(x, y);
    if (position == 0) return;
    ports_->list.Select(position);
    commands_->EntryClick();
}

}  // namespace tessary::win
