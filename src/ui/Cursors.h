#pragma once

// Pointer values (0 default, 1 arrow, 11 hourglass, 99 custom) as Qt cursors.

#include <optional>
#include <string>

#include <QByteArray>
#include <QCursor>
#include <QPoint>
#include <QWidget>

namespace tessary::ui {

// A cursor image loaded from a .cur, .ico or any image file Qt reads; nullopt when the file
// cannot be loaded. A .cur file's own hot spot is kept.
std::optional<QCursor> LoadCursorImage(const std::string& path);

// The hot spot stored in a Windows cursor file's first entry, or nullopt when the bytes are
// not a cursor file.
std::optional<QPoint> ReadCursorHotSpot(const QByteArray& bytes);

// Shows pointer on widget: 0 and unknown values the widget's default, 1 the arrow, 11 the
// hourglass, 99 custom when loaded, else the pointing hand.
void ApplyPointer(QWidget& widget, int pointer, const std::optional<QCursor>& custom);

}  // namespace tessary::ui
