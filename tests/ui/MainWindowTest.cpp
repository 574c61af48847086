/*
 * Builds MainWindow and checks it against a table of controls placed in twips, converted with
 * TwipsToPixels. It also checks the fixed size, the window flags, the white palette, the Arial
 * bold fonts, the progress bar's resting text, the list header and the tab order. Each test builds
 * its own window. Only the list and tab-order tests show it, because scroll ranges and keyboard
 * focus need a visible window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "ui/CaptionedProgressBar.h"
#include "ui/DocumentListView.h"
#include "ui/MainWindow.h"

namespace tessary::ui {
namespace {

// One expected control: its object name, its parent's object name, its caption and its rectangle
// in twips.
struct Control {
    const char* name;
    const char* parent;
    const char* caption;  // button text or frame title
    QRect twips;
};

// Every control's place, in twips relative to the window or its frame.
const Control kControls[] = {
    {"ListView1", "Form1", "", {120, 120, 7800, 2535}},
    {"PushButton1", "Form1", "Add Word File(s)", {120, 2745, 3840, 405}},
    {"PushButton4", "Form1", "Add All Word Files In Folder", {4080, 2745, 3840, 405}},
    {"PushButton3", "Form1", "Clear List", {120, 3255, 3840, 405}},
    {"PushButton5", "Form1", "Load Sample/Example Files", {4080, 3255, 3840, 405}},
    {"Frame2", "Form1", "Options", {120, 3750, 7800, 800}},
    {"Combo1", "Frame2", "", {240, 300, 7290, 345}},
    {"Frame1", "Form1", "Word File To Be Inserted", {120, 4620, 7800, 800}},
    {"Text1", "Frame1", "", {240, 300, 6620, 345}},
    {"PushButton7", "Frame1", "...", {6960, 300, 585, 345}},
    {"Frame3", "Form1", "Save Results To This Folder", {120, 5490, 7800, 810}},
    {"Text2", "Frame3", "", {240, 300, 6630, 345}},
    {"PushButton6", "Frame3", "...", {6960, 300, 600, 345}},
    {"PushButton2", "Form1", "Start Inserting", {120, 6420, 7800, 405}},
    {"ProgressBar1", "Form1", "", {120, 6945, 7800, 405}},
};

// Converts each of the four values on its own, so the expected width does not depend on where x
// rounds.
QRect Pixels(const QRect& twips) {
    return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
            TwipsToPixels(twips.height())};
}

// Buttons give their text and group boxes their title; every other widget gives the empty text,
// which matches the table's empty captions for the list, combo, line edits and progress bar.
QString Caption(QWidget* widget) {
    if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
    return {};
}

TEST(MainWindow, EveryControlHasItsNameCaptionAndPlace) {
    MainWindow window;
    for (const Control& control : kControls) {
        SCOPED_TRACE(control.name);
        auto* widget = window.findChild<QWidget*>(QString::fromLatin1(control.name));
        ASSERT_NE(widget, nullptr);
        // Controls inside a frame must have the group box as their parent, not the window, because
        // their twips are relative to it.
        EXPECT_EQ(widget->parentWidget()->objectName().toStdString(), control.parent);
        EXPECT_EQ(Caption(widget).toStdString(), control.caption);
        // geometry() is relative to the parent widget, just as the table's twips are relative to
        // the window or the frame.
        EXPECT_EQ(widget->geometry(), Pixels(control.twips));
    }
}

TEST(MainWindow, IsAFixedWhiteWindowWithoutMaximiseBox) {
    MainWindow window;
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(window.minimumSize(), QSize(536, 498));
    EXPECT_EQ(window.maximumSize(), QSize(536, 498));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(window.frame(2)->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(window.windowIcon().isNull());
}

TEST(MainWindow, FontsAreArialBold) {
    MainWindow window;
    struct Case {
        QWidget* widget;
        double points;
    };
    const Case cases[] = {
        {&window, 9},        {window.list(), 9},        {window.frame(1), 9},
        {window.text2(), 9}, {window.button(1), 11.25}, {window.button(7), 11.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        EXPECT_EQ(c.widget->font().family(), QStringLiteral("Arial"));
        EXPECT_TRUE(c.widget->font().bold());
        // The buttons' 11.25 points is not a whole size, so pointSizeF is compared as a double.
        EXPECT_DOUBLE_EQ(c.widget->font().pointSizeF(), c.points);
    }
    EXPECT_EQ(window.button(2)->palette().color(QPalette::Button), QColor(Qt::white));
}

TEST(MainWindow, ProgressBarShowsItsTextAtRest) {
    MainWindow window;
    EXPECT_EQ(window.progress()->text(), QStringLiteral("Progress Bar"));
    EXPECT_EQ(window.progress()->value(), 0);
    EXPECT_EQ(window.progress()->maximum(), 100);
}

TEST(MainWindow, ListIsOneColumnWhoseDividerCanBeDraggedPastTheEdge) {
    MainWindow window;
    DocumentListView* list = window.list();
    EXPECT_EQ(list->columnCount(), 1);
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_FALSE(list->header()->stretchLastSection());
    EXPECT_TRUE(list->toolTip().startsWith(QStringLiteral("Drag and drop files here.")));
    // The window must be shown and its events processed before the scroll bar's range is updated.
    // A section 2000 pixels wide, with stretching off, then reaches past the viewport.
    window.show();
    list->header()->resizeSection(0, 2000);
    QApplication::processEvents();
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
}

TEST(MainWindow, TabWalksTheControlsInOrder) {
    MainWindow window;
    window.show();
    // Key clicks move focus only in the active window, so the test waits until the window manager
    // has activated it.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.list()->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Eleven tabs visit the ten other focusable controls and come back to the list, which proves
    // the cycle closes; the frames and the progress bar never take focus.
    for (int step = 0; step < 11; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited.join(u' ').toStdString(),
              "ListView1 PushButton1 PushButton4 PushButton3 PushButton5 Combo1 Text1 "
              "PushButton7 Text2 PushButton6 PushButton2 ListView1");
}

}  // namespace
}  // namespace tessary::ui
