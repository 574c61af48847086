#pragma once

// The document list: a one-column report view of full paths whose column can be widened
// past the list's edge (the list then scrolls sideways). It takes drops of local files and
// reports its mouse, key and drop events to a ListEvents receiver.

#include <optional>
#include <string>
#include <vector>

#include <QTreeWidget>

class QMimeData;

namespace tessary::ui {

class ListEvents;

// The local paths a drag carries, native separators, in the source's order; nullopt when it
// carries anything but local files.
std::optional<std::vector<std::string>> DroppedLocalPaths(const QMimeData& data);

// Windows key code and shift mask (1 Shift, 2 Ctrl, 4 Alt) of a Qt key event.
int WindowsKeyCode(int qtKey);
int ShiftMask(Qt::KeyboardModifiers modifiers);

class DocumentListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit DocumentListView(QWidget* parent = nullptr);

    void setEvents(ListEvents* events) { events_ = events; }

protected:
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void AnswerDragOver(QDragMoveEvent* event);

    ListEvents* events_ = nullptr;
};

}  // namespace tessary::ui
