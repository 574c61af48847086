/*
 * Lets the user reorder list entries by dragging. EntryClick remembers the pressed entry's
 * position and text, and MouseDown and MouseUp bracket the drag. Each move while the button is
 * down swaps the dragged text with the hovered entry's and moves the tracking to the hovered
 * position. DragPosition checks the remembered text against the list, so an entry removed or
 * changed in the meantime stops the drag.
 */
#include "form/ListDrag.h"

#include "form/PointerRules.h"

namespace tessary {

void ListDrag::EntryClick() {
    ListPort& list = context_.list;
    // A drag image that cannot be loaded keeps the previous list pointer.
    if (list.LoadCustomPointer(context_.programFolder + kPathSeparator + "drag.ico")) {
        list.SetPointer(kPointerCustom);
    }
    int selected = list.SelectedPosition();
    if (selected > 0) dragItem_ = Entry{selected, list.EntryAt(selected)};
}

void ListDrag::MouseMove(int x, int y, int screenY) {
    DefaultPointerRule(context_.form);
    if (listMouseDown_) DragStep(x, y, screenY);
}

void ListDrag::MouseUp() {
    listMouseDown_ = false;
    context_.list.SetPointer(kPointerArrow);
}

int ListDrag::DragPosition() const {
    if (!dragItem_) return 0;
    const ListPort& list = context_.list;
    // A position past the end means entries were removed since the click.
    if (dragItem_->position > list.Count()) return 0;
    return list.EntryAt(dragItem_->position) == dragItem_->text ? dragItem_->position : 0;
}

void ListDrag::DragStep(int x, int y, int screenY) {
    ListPort& list = context_.list;
    int hover = list.HitTest(x, y);
    int drag = DragPosition();
    if (hover == 0 || drag == 0) return;
    std::string dragged = list.EntryAt(drag);
    std::string hovered = list.EntryAt(hover);
    // Equal texts also cover hovering over the dragged entry itself, so nothing is swapped.
    if (dragged == hovered) return;
    // Only the two texts trade places. Dragging "b" at 2 over "d" at 4 leaves "d" at 2 and "b" at
    // 4, and the tracking becomes {4, "b"}.
    list.SetEntryText(drag, hovered);
    list.SetEntryText(hover, dragged);
    list.Select(hover);
    dragItem_ = Entry{hover, dragged};
    ScrollAlong(hover, screenY);
}

void ListDrag::ScrollAlong(int hover, int screenY) {
    // Above screen height 305 the entry before hover is revealed, and from 365 down the one after
    // it; in between the list does not scroll.
    if (screenY < kScrollUpBelowScreenY) {
        if (hover >= 2) context_.list.EnsureVisible(hover - 1);
    } else if (screenY >= kScrollDownFromScreenY) {
        if (hover + 1 <= context_.list.Count()) context_.list.EnsureVisible(hover + 1);
    }
}

}  // namespace tessary
