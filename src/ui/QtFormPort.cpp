/*
 * Implements the window's FormPort on MainWindow. Text1, Text2 and the combo are read and written
 * directly on their widgets. The progress value and text, the pointer code and the custom cursor
 * are also kept in fields, so the getters return what was last set rather than what the widgets
 * show. A custom cursor can be loaded before or after the custom pointer is chosen.
 */
#include "ui/QtFormPort.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/CaptionedProgressBar.h"
#include "ui/Cursors.h"
#include "ui/DocumentListView.h"
#include "ui/MainWindow.h"

namespace tessary::ui {
namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// NaN and infinity give 0; any other value is clamped and then truncated, so 37.9 gives 37, -5
// gives 0 and 250 gives 100.
int BarValue(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, 0.0, 100.0));
}

// This sets the Window colour to the application's button colour, replacing the white that
// MainWindow painted.
void PaintButtonFace(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    widget->setPalette(palette);
}

// A skin file that is plain text is taken as a Qt style sheet; any other is left alone.
void ApplyStyleSheetFile(QWidget& window, const std::string& skinFile) {
    QFile file(ToQt(skinFile));
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    // A NUL byte marks the file as not text, and a replacement character from decoding marks it as
    // not UTF-8. Either way, the window's style sheet is left unchanged.
    if (bytes.contains('\0')) return;
    const QString sheet = QString::fromUtf8(bytes);
    if (!sheet.contains(QChar::ReplacementCharacter)) window.setStyleSheet(sheet);
}

}  // namespace

std::string QtFormPort::Text1() const { return window_.text1()->text().toStdString(); }

void QtFormPort::SetText1(const std::string& text) { window_.text1()->setText(ToQt(text)); }

std::string QtFormPort::Text2() const { return window_.text2()->text().toStdString(); }

void QtFormPort::SetText2(const std::string& text) { window_.text2()->setText(ToQt(text)); }

void QtFormPort::AddComboItem(const std::string& caption) {
    QComboBox* combo = window_.combo();
    const int before = combo->currentIndex();
    // While the blocker lives, the combo emits no signals, so the connected change commands do not
    // run. Restoring the earlier index keeps -1 when nothing was selected.
    const QSignalBlocker quiet(combo);
    combo->addItem(ToQt(caption));
    combo->setCurrentIndex(before);  // Qt would select the first item on its own
}

int QtFormPort::ComboPosition() const { return window_.combo()->currentIndex(); }

std::string QtFormPort::ComboText() const { return window_.combo()->currentText().toStdString(); }

void QtFormPort::SetComboText(const std::string& text) {
    QComboBox* combo = window_.combo();
    // With no exact, case-sensitive match, findText gives -1, which clears the selection.
    combo->setCurrentIndex(combo->findText(ToQt(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void QtFormPort::SetProgressValue(double value) {
    // The raw value is stored, so ProgressValue returns, for example, 150 while the bar shows 100.
    progressValue_ = value;
    window_.progress()->setValue(BarValue(value));
}

void QtFormPort::SetProgressText(const std::string& text) {
    progressText_ = text;
    window_.progress()->setCaption(ToQt(text));
}

void QtFormPort::SetPointer(int pointer) {
    pointer_ = pointer;
    ApplyPointer(window_, pointer, custom_);
}

bool QtFormPort::LoadCustomPointer(const std::string& imagePath) {
    std::optional<QCursor> loaded = LoadCursorImage(imagePath);
    if (!loaded) return false;
    custom_ = std::move(loaded);
    // A new image is applied at once only while the custom pointer is active; otherwise it waits
    // for SetPointer. A failed load keeps the previous image.
    if (pointer_ == kPointerCustom) ApplyPointer(window_, pointer_, custom_);
    return true;
}

void QtFormPort::SetCaption(const std::string& caption) { window_.setWindowTitle(ToQt(caption)); }

void QtFormPort::SetListColumn(const std::string& header, int widthTwips) {
    window_.list()->setHeaderLabels({ToQt(header)});
    // The width is given in twips and is converted like the window layout.
    window_.list()->header()->resizeSection(0, TwipsToPixels(widthTwips));
}

void QtFormPort::ApplySkin(const std::string& skinFile) {
    // The button-face colours are applied even when the skin file cannot be read or is not text.
    PaintButtonFace(&window_);
    for (int frame = 1; frame <= 3; ++frame) PaintButtonFace(window_.frame(frame));
    ApplyStyleSheetFile(window_, skinFile);
}

void QtFormPort::EndProgram() {
    // With no callback, ending the program does nothing here.
    if (endProgram_) endProgram_();
}

}  // namespace tessary::ui
