#pragma once

// What the document list reports to whoever drives it: the list's own events, in the
// order the user makes them.

#include <string>
#include <vector>

namespace tessary::ui {

class ListEvents {
public:
    virtual ~ListEvents() = default;
    virtual void MouseDown() = 0;
    virtual void ItemClick() = 0;
    // x, y in the list's coordinates; screenY the pointer's height on the screen.
    virtual void MouseMove(int x, int y, int screenY) = 0;
    virtual void MouseUp() = 0;
    virtual void KeyDown(int keyCode, int shift) = 0;
    virtual void DoubleClick() = 0;
    // True when a drag that does (or does not) carry local files may be dropped.
    virtual bool DragOver(bool offersFileList) = 0;
    virtual void Drop(const std::vector<std::string>& paths) = 0;
};

}  // namespace tessary::ui
