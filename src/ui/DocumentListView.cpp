#include "ui/DocumentListView.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>
#include <QUrl>

#include "ui/ListEvents.h"

namespace tessary::ui {
namespace {

constexpr int kDeleteKeyCode = 46;

// A dropped folder may arrive as ".../name/"; the shell's file list never closes a
// folder with a separator except at a root.
QString WithoutClosingSeparator(QString path) {
    while (path.size() > 1 && path.endsWith(u'/') && !path.endsWith(QStringLiteral(":/"))) {
        path.chop(1);
    }
    return path;
}

// The files themselves stay where they are: only their paths are taken.
void OfferCopyOnly(QDropEvent* event) {
    event->setDropAction(event->possibleActions() & Qt::CopyAction ? Qt::CopyAction
                                                                   : Qt::LinkAction);
    event->accept();
}

}  // namespace

std::optional<std::vector<std::string>> DroppedLocalPaths(const QMimeData& data) {
    if (!data.hasUrls()) return std::nullopt;
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile()) return std::nullopt;
        const QString local = WithoutClosingSeparator(url.toLocalFile());
        paths.push_back(QDir::toNativeSeparators(local).toStdString());
    }
    if (paths.empty()) return std::nullopt;
    return paths;
}

int WindowsKeyCode(int qtKey) {
    if (qtKey == Qt::Key_Delete) return kDeleteKeyCode;
    const bool letterOrDigit =
        (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9);
    return letterOrDigit ? qtKey : 0;
}

int ShiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= 1;
    if (modifiers & Qt::ControlModifier) mask |= 2;
    if (modifiers & Qt::AltModifier) mask |= 4;
    return mask;
}

DocumentListView::DocumentListView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);  // entries are reordered by the window's own drag steps
    setAutoScroll(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool DocumentListView::viewportEvent(QEvent* event) {
    // The list's tooltip shows over the entries too, not only over the empty area.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), toolTip(), viewport());
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

void DocumentListView::mousePressEvent(QMouseEvent* event) {
    if (events_) events_->MouseDown();
    // A press on the empty area keeps the selection: a double-click there removes it.
    if (!itemAt(event->position().toPoint())) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTreeWidget::mousePressEvent(event);
    if (events_) events_->ItemClick();
}

void DocumentListView::mouseMoveEvent(QMouseEvent* event) {
    // The pointer's screen height at the event, as GetCursorPos gives it while it moves.
    const QPoint at = event->position().toPoint();
    if (events_) events_->MouseMove(at.x(), at.y(), qRound(event->globalPosition().y()));
    // A pressed button moves entries by the window's drag steps, not by selecting.
    if (event->buttons() == Qt::NoButton) QTreeWidget::mouseMoveEvent(event);
}

void DocumentListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    if (events_) events_->MouseUp();
}

void DocumentListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const int entriesBefore = topLevelItemCount();
    if (events_) events_->DoubleClick();
    // After a removal the entry now under the pointer must not be selected by this gesture's
    // second press, which the base class would make of it.
    if (topLevelItemCount() != entriesBefore) return;
    QTreeWidget::mouseDoubleClickEvent(event);
}

void DocumentListView::keyPressEvent(QKeyEvent* event) {
    if (events_) events_->KeyDown(WindowsKeyCode(event->key()), ShiftMask(event->modifiers()));
    QTreeWidget::keyPressEvent(event);
}

void DocumentListView::AnswerDragOver(QDragMoveEvent* event) {
    const bool offersFiles = event->mimeData() && DroppedLocalPaths(*event->mimeData());
    if (events_ && events_->DragOver(offersFiles)) {
        OfferCopyOnly(event);
    } else {
        event->ignore();
    }
}

void DocumentListView::dragEnterEvent(QDragEnterEvent* event) { AnswerDragOver(event); }

void DocumentListView::dragMoveEvent(QDragMoveEvent* event) { AnswerDragOver(event); }

void DocumentListView::dropEvent(QDropEvent* event) {
    const auto paths = event->mimeData() ? DroppedLocalPaths(*event->mimeData()) : std::nullopt;
    if (!paths || !events_) {
        event->ignore();
        return;
    }
    OfferCopyOnly(event);
    events_->Drop(*paths);
}

}  // namespace tessary::ui
