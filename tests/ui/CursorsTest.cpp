/*
 * Tests the cursor helpers: reading a hot spot from a cursor file's bytes, loading an image file
 * as a Qt cursor, and mapping pointer values onto a widget's cursor. The cursor files are made by
 * saving a Qt image as ICO and patching its header bytes.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <QtEndian>

#include "form/WindowPorts.h"
#include "support/TestSupport.h"
#include "ui/Cursors.h"

namespace tessary::ui {
namespace {

// An icon file written by Qt, turned into a cursor file with the given hot spot (a cursor
// file is an icon file of type 2 whose entry holds the hot spot where the icon keeps its
// colour planes and bit count).
QByteArray CursorFile(QPoint hotSpot) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "ICO");
    // Offset 2 holds the file type, 1 for an icon and 2 for a cursor; offsets 10 and 12 lie in the
    // first directory entry, which starts at byte 6.
    qToLittleEndian<quint16>(2, bytes.data() + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(hotSpot.x()), bytes.data() + 10);
    qToLittleEndian<quint16>(static_cast<quint16>(hotSpot.y()), bytes.data() + 12);
    return bytes;
}

std::string WriteFile(test::TempDir& dir, const char* name, const QByteArray& bytes) {
    const auto path = dir.Write(name, bytes.toStdString());
    return path.string();
}

TEST(Cursors, HotSpotIsReadFromCursorFilesOnly) {
    EXPECT_EQ(ReadCursorHotSpot(CursorFile({5, 7})), QPoint(5, 7));
    QByteArray icon = CursorFile({5, 7});
    // The same bytes marked as type 1 must give no hot spot, which shows that the type field is
    // checked.
    qToLittleEndian<quint16>(1, icon.data() + 2);
    EXPECT_EQ(ReadCursorHotSpot(icon), std::nullopt);
    // A four-byte header of type 2 with no directory entry, and an empty array, are both too short
    // to hold a hot spot.
    EXPECT_EQ(ReadCursorHotSpot(QByteArray("\0\0\2\0", 4)), std::nullopt);
    EXPECT_EQ(ReadCursorHotSpot(QByteArray()), std::nullopt);
}

TEST(Cursors, LoadsACursorFileWithItsHotSpot) {
    test::TempDir dir;
    const auto cursor = LoadCursorImage(WriteFile(dir, "HAND-M.CUR", CursorFile({6, 1})));
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor->hotSpot(), QPoint(6, 1));
}

TEST(Cursors, FilesThatAreNoImageDoNotLoad) {
    test::TempDir dir;
    EXPECT_FALSE(LoadCursorImage((dir.path() / "missing.ico").string()).has_value());
    EXPECT_FALSE(LoadCursorImage(WriteFile(dir, "drag.ico", "not an image")).has_value());
    // A folder path must not load either.
    EXPECT_FALSE(LoadCursorImage(dir.str()).has_value());
}

TEST(Cursors, PointerValuesShowTheirShapes) {
    QWidget window;
    QWidget widget(&window);
    const QCursor custom(QPixmap(8, 8), 2, 3);
    struct Case {
        int pointer;
        std::optional<QCursor> custom;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {kPointerArrow, std::nullopt, Qt::ArrowCursor},
        {kPointerHourglass, std::nullopt, Qt::WaitCursor},
        {kPointerCustom, std::nullopt, Qt::PointingHandCursor},
        {kPointerCustom, custom, Qt::BitmapCursor},
    };
    for (const Case& c : cases) {
        ApplyPointer(widget, c.pointer, c.custom);
        EXPECT_TRUE(widget.testAttribute(Qt::WA_SetCursor)) << c.pointer;
        EXPECT_EQ(widget.cursor().shape(), c.shape) << c.pointer;
    }
    // The default value clears the widget's own cursor even when a custom image is passed, so
    // WA_SetCursor ends up off.
    ApplyPointer(widget, kPointerDefault, custom);
    EXPECT_FALSE(widget.testAttribute(Qt::WA_SetCursor));
}

}  // namespace
}  // namespace tessary::ui
