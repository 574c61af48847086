/*
 * Turns pointer numbers and cursor files into Qt cursors. LoadCursorImage reads the file once,
 * lets QPixmap decode the picture, and has ReadCursorHotSpot take the hot spot from the same
 * bytes, since the pixmap carries none.
 */
#include "ui/Cursors.h"

#include <QFile>
#include <QPixmap>
#include <QtEndian>

#include "form/WindowPorts.h"

namespace tessary::ui {
namespace {

constexpr qsizetype kDirectorySize = 6;
constexpr qsizetype kEntrySize = 16;
constexpr quint16 kCursorType = 2;

quint16 ReadWord(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

}  // namespace

std::optional<QPoint> ReadCursorHotSpot(const QByteArray& bytes) {
    // A cursor file starts with a six-byte header (reserved zero, type 2, image count) followed by
    // sixteen-byte entries, and in a cursor entry the words at offsets 4 and 6 hold the hot spot's
    // x and y.
    if (bytes.size() < kDirectorySize + kEntrySize) return std::nullopt;
    if (ReadWord(bytes, 0) != 0 || ReadWord(bytes, 2) != kCursorType) return std::nullopt;
    // A count of zero means there is no entry to read the hot spot from.
    if (ReadWord(bytes, 4) == 0) return std::nullopt;
    return QPoint(ReadWord(bytes, kDirectorySize + 4), ReadWord(bytes, kDirectorySize + 6));
}

std::optional<QCursor> LoadCursorImage(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    QPixmap image;
    if (!image.loadFromData(bytes) || image.isNull()) return std::nullopt;
    const std::optional<QPoint> hotSpot = ReadCursorHotSpot(bytes);
    if (hotSpot) return QCursor(image, hotSpot->x(), hotSpot->y());
    // Without a stored hot spot, as for an .ico or plain image, QCursor's default of the image
    // centre applies.
    return QCursor(image);
}

void ApplyPointer(QWidget& widget, int pointer, const std::optional<QCursor>& custom) {
    switch (pointer) {
        case kPointerArrow:
            widget.setCursor(Qt::ArrowCursor);
            return;
        case kPointerHourglass:
            widget.setCursor(Qt::WaitCursor);
            return;
        case kPointerCustom:
            widget.setCursor(custom ? *custom : QCursor(Qt::PointingHandCursor));
            return;
        default:
            widget.unsetCursor();
    }
}

}  // namespace tessary::ui
