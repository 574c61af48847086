#pragma once

// The main window's layout in twips (1/1440 inch), as the Qt window has it: the window's
// client size, and each control with its parent frame (0: the window itself).

namespace tessary::win {

inline constexpr int kClientWidth = 8040;
inline constexpr int kClientHeight = 7470;

// What the list's tooltip tells; the "|" line is the divider at the right of its header.
inline constexpr wchar_t kListTooltip[] =
    L"Drag and drop files here. Double-click item to remove it. Move | line to right and out "
    L"of window to reveal full names.";

struct Place {
    int left, top, width, height;
};

struct ControlLayout {
    int id;
    const wchar_t* className;
    const wchar_t* caption;
    Place place;
    int frame;  // 1 to 3, or 0 for the window
};

// Control ids: frames 101-103, buttons 201-207, then the others.
enum ControlId {
    kFrame1 = 101,
    kFrame2,
    kFrame3,
    kButton1 = 201,
    kButton2,
    kButton3,
    kButton4,
    kButton5,
    kButton6,
    kButton7,
    kList = 301,
    kCombo,
    kText1,
    kText2,
    kProgress,
};

// In creation order, which is the tab order.
inline constexpr ControlLayout kControls[] = {
    {kList, L"SysListView32", L"", {120, 120, 7800, 2535}, 0},
    {kButton1, L"BUTTON", L"Add Word File(s)", {120, 2745, 3840, 405}, 0},
    {kButton4, L"BUTTON", L"Add All Word Files In Folder", {4080, 2745, 3840, 405}, 0},
    {kButton3, L"BUTTON", L"Clear List", {120, 3255, 3840, 405}, 0},
    {kButton5, L"BUTTON", L"Load Sample/Example Files", {4080, 3255, 3840, 405}, 0},
    {kFrame2, L"BUTTON", L"Options", {120, 3750, 7800, 800}, 0},
    {kCombo, L"COMBOBOX", L"", {240, 300, 7290, 345}, 2},
    {kFrame1, L"BUTTON", L"Word File To Be Inserted", {120, 4620, 7800, 800}, 0},
    {kText1, L"EDIT", L"", {240, 300, 6620, 345}, 1},
    {kButton7, L"BUTTON", L"...", {6960, 300, 585, 345}, 1},
    {kFrame3, L"BUTTON", L"Save Results To This Folder", {120, 5490, 7800, 810}, 0},
    {kText2, L"EDIT", L"", {240, 300, 6630, 345}, 3},
    {kButton6, L"BUTTON", L"...", {6960, 300, 600, 345}, 3},
    {kButton2, L"BUTTON", L"Start Inserting", {120, 6420, 7800, 405}, 0},
    {kProgress, L"msctls_progress32", L"Progress Bar", {120, 6945, 7800, 405}, 0},
};

}  // namespace tessary::win
