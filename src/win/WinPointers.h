#pragma once

// Pointer shapes on Win32: the window's and the list's pointer values as cursors, and the
// custom pointer images loaded from files.

#include <windows.h>

#include <string>

#include "form/WindowPorts.h"

namespace tessary::win {

// A cursor loaded from a .cur or .ico file, destroyed with its owner.
class PointerImage {
public:
    PointerImage() = default;
    ~PointerImage();
    PointerImage(const PointerImage&) = delete;
    PointerImage& operator=(const PointerImage&) = delete;

    // False, keeping the image it had, when the file cannot be loaded.
    bool Load(const std::string& path);
    HCURSOR handle() const { return cursor_; }

private:
    HCURSOR cursor_ = nullptr;
    bool fromIcon_ = false;
};

// The cursor a pointer value shows; nullptr for the default, which leaves each control its
// own (the text boxes their I-beam). Custom without an image is the system's hand.
HCURSOR CursorFor(int pointer, const PointerImage& custom);

// A control's pointer value and its custom image, as the window's and the list's ports hold
// them.
class ControlPointer {
public:
    int value() const { return value_; }
    // False when the value is the one it had: the pointer on screen needs no refresh.
    bool Set(int value);
    bool LoadCustom(const std::string& path) { return custom_.Load(path); }
    HCURSOR Cursor() const { return CursorFor(value_, custom_); }

private:
    int value_ = kPointerDefault;
    PointerImage custom_;
};

}  // namespace tessary::win
