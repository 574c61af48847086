/*
 * Maps 1-based positions onto the top-level items of the list view. Every call that takes a
 * position goes through ItemAt, which raises Failure for a missing item. A position counts as
 * selected only when the current item is also selected, which matters after RemoveAt clears the
 * selection.
 */
#include "ui/QtListPort.h"

#include "shell/Failure.h"
#include "ui/Cursors.h"
#include "ui/DocumentListView.h"

namespace tessary::ui {
namespace {

constexpr int kIndexOutOfBounds = 35600;

}  // namespace

QTreeWidgetItem* QtListPort::ItemAt(int position) const {
    // For three entries, position 4 asks for index 3 and gets null; position 0 asks for index -1.
    // Both end in the Failure.
    QTreeWidgetItem* item = view_.topLevelItem(position - 1);
    if (position < 1 || !item) throw Failure("Index out of bounds", kIndexOutOfBounds);
    return item;
}

void QtListPort::Append(const std::string& path) {
    // addTopLevelItem gives the view ownership of the new item.
    auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(path)});
    view_.addTopLevelItem(item);
}

int QtListPort::Count() const { return view_.topLevelItemCount(); }

std::string QtListPort::EntryAt(int position) const {
    return ItemAt(position)->text(0).toStdString();
}

void QtListPort::SetEntryText(int position, const std::string& text) {
    ItemAt(position)->setText(0, QString::fromStdString(text));
}

void QtListPort::RemoveAt(int position) {
    QTreeWidgetItem* item = ItemAt(position);
    const bool wasSelected = item->isSelected();
    // Deleting an item also takes it out of its tree.
    delete item;
    // As in a Windows list, the neighbour that takes the focus is not selected: a second
    // Delete removes nothing until the user picks an entry.
    if (wasSelected) view_.clearSelection();
}

void QtListPort::Clear() { view_.clear(); }

int QtListPort::SelectedPosition() const {
    QTreeWidgetItem* current = view_.currentItem();
    // A current item that is not selected, as after RemoveAt, reports 0.
    if (!current || !current->isSelected()) return 0;
    return view_.indexOfTopLevelItem(current) + 1;
}

void QtListPort::Select(int position) { view_.setCurrentItem(ItemAt(position)); }

void QtListPort::EnsureVisible(int position) { view_.scrollToItem(ItemAt(position)); }

int QtListPort::HitTest(int x, int y) const {
    // x and y are viewport coordinates; a point over no entry gives 0.
    QTreeWidgetItem* item = view_.itemAt(x, y);
    return item ? view_.indexOfTopLevelItem(item) + 1 : 0;
}

void QtListPort::SetPointer(int pointer) {
    pointer_ = pointer;
    // The pointer is set on the viewport, the area that shows the entries, rather than on the
    // whole view.
    ApplyPointer(*view_.viewport(), pointer, custom_);
}

bool QtListPort::LoadCustomPointer(const std::string& imagePath) {
    std::optional<QCursor> loaded = LoadCursorImage(imagePath);
    if (!loaded) return false;
    custom_ = std::move(loaded);
    if (pointer_ == kPointerCustom) ApplyPointer(*view_.viewport(), pointer_, custom_);
    return true;
}

}  // namespace tessary::ui
