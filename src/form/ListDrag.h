#pragma once

// The list's entry dragging. An entry pressed and dragged over other entries trades texts
// with each entry it reaches; the list scrolls along near fixed screen heights.

#include <optional>
#include <string>

#include "form/FormContext.h"

namespace tessary {

inline constexpr int kScrollUpBelowScreenY = 305;
inline constexpr int kScrollDownFromScreenY = 365;

class ListDrag {
public:
    explicit ListDrag(FormContext& context) : context_(context) {}

    void MouseDown() { listMouseDown_ = true; }
    void EntryClick();
    // The default pointer rule, then one drag step while the button is down.
    void MouseMove(int x, int y, int screenY);
    void MouseUp();

    bool ListMouseDown() const { return listMouseDown_; }
    // The dragged entry's position, or 0 when it is none (also when it was removed).
    int DragPosition() const;

private:
    // An entry is tracked by its position and text, so a removed entry counts as none.
    struct Entry {
        int position;
        std::string text;
    };

    void DragStep(int x, int y, int screenY);
    void ScrollAlong(int hover, int screenY);

    FormContext& context_;
    bool listMouseDown_ = false;
    std::optional<Entry> dragItem_;
};

}  // namespace tessary
