#pragma once

// The document list port on the window's list view. Positions count from 1.

#include <optional>

#include <QCursor>

#include "form/WindowPorts.h"

class QTreeWidgetItem;

namespace tessary::ui {

class DocumentListView;

class QtListPort : public ListPort {
public:
    explicit QtListPort(DocumentListView& view) : view_(view) {}

    void Append(const std::string& path) override;
    int Count() const override;
    std::string EntryAt(int position) const override;
    void SetEntryText(int position, const std::string& text) override;
    void RemoveAt(int position) override;
    void Clear() override;
    // The current entry while it is selected; 0 when none is.
    int SelectedPosition() const override;
    void Select(int position) override;
    void EnsureVisible(int position) override;
    int HitTest(int x, int y) const override;
    int Pointer() const override { return pointer_; }
    void SetPointer(int pointer) override;
    bool LoadCustomPointer(const std::string& imagePath) override;

private:
    // Raises Failure 35600 ("Index out of bounds") for a position outside 1..Count().
    QTreeWidgetItem* ItemAt(int position) const;

    DocumentListView& view_;
    int pointer_ = kPointerDefault;
    std::optional<QCursor> custom_;
};

}  // namespace tessary::ui
