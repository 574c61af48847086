#include "win/WinPointers.h"

#include "form/WindowPorts.h"
#include "shell/win/Utf16.h"

namespace tessary::win {
namespace {

void Destroy(HCURSOR cursor, bool fromIcon) {
    if (!cursor) return;
    if (fromIcon) {
        DestroyIcon(cursor);
    } else {
        DestroyCursor(cursor);
    }
}

}  // namespace

PointerImage::~PointerImage() { Destroy(cursor_, fromIcon_); }

bool PointerImage::Load(const std::string& path) {
    const std::wstring file = Utf16(path);
    bool fromIcon = false;
    auto* loaded = static_cast<HCURSOR>(
        LoadImageW(nullptr, file.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    if (!loaded) {
        // An icon shows as a pointer with its hot spot in the middle.
        loaded = static_cast<HCURSOR>(
            LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
        fromIcon = true;
    }
    if (!loaded) return false;
    // The old image may be the pointer on screen: it goes once the new one is in place.
    const HCURSOR old = cursor_;
    const bool oldFromIcon = fromIcon_;
    cursor_ = loaded;
    fromIcon_ = fromIcon;
    if (old && GetCursor() == old) SetCursor(cursor_);
    Destroy(old, oldFromIcon);
    return true;
}

HCURSOR CursorFor(int pointer, const PointerImage& custom) {
    switch (pointer) {
        case kPointerArrow:
            return LoadCursorW(nullptr, IDC_ARROW);
        case kPointerHourglass:
            return LoadCursorW(nullptr, IDC_WAIT);
        case kPointerCustom:
            return custom.handle() ? custom.handle() : LoadCursorW(nullptr, IDC_HAND);
        default:
            return nullptr;
    }
}

bool ControlPointer::Set(int value) {
    if (value == value_) return false;
    value_ = value;
    return true;
}

}  // namespace tessary::win
