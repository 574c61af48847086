/*
 * Builds the fixed-size main window from layout tables in twips, converting each value to pixels
 * with TwipsToPixels, and places the list, the three group boxes with their inputs, the seven
 * buttons and the progress bar, in that order. Frames must exist before the buttons, because two
 * buttons are parented through frame(), which reads frames_ as BuildFrames fills it. SetTabOrder
 * runs last, since it chains widgets that exist only after every Build step. On close, closeEvent
 * runs the handler set by setCloseHandler and then accepts.
 */
#include "ui/MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "ui/CaptionedProgressBar.h"
#include "ui/DocumentListView.h"

// Q_INIT_RESOURCE has to be used outside any namespace, so this file-scope helper registers the ui
// resources; the constructor calls it before loading the window icon from the resource path.
static void InitUiResources() { Q_INIT_RESOURCE(ui); }

namespace tessary::ui {
namespace {

// With (twips + 7) / 15 this client area becomes 536 by 498 pixels: 8047 / 15 = 536 and 7477 / 15
// = 498 in integer division.
constexpr int kClientWidth = 8040;
constexpr int kClientHeight = 7470;
const QString kListTip = QStringLiteral(
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out "
    "of window to reveal full names.");

// Each value is rounded on its own, so an edge is not always left plus width; for example,
// Twips(120, 120, 7800, 2535) gives (8, 8, 520, 169).
QRect Twips(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

QFont ArialBold(double points) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// For the Window role the widget fills its own background so the white shows; for any other role,
// such as Button, only that palette entry changes and auto-fill is switched off.
void PaintWhite(QWidget* widget, QPalette::ColorRole role = QPalette::Window) {
    QPalette palette = widget->palette();
    palette.setColor(role, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(role == QPalette::Window);
}

// The control is created as a child of parent, so Qt deletes it together with its parent; geometry
// is relative to that parent.
template <class Control>
Control* Place(QWidget* parent, const char* name, const QRect& geometry) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

struct ButtonLayout {
    const char* caption;
    QRect geometry;
    // Any other value is the 1-based frame number that is passed to frame().
    int frame;  // 0: on the window
};

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    InitUiResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QStringLiteral(":/tessary/tessary.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    setFont(ArialBold(9));
    PaintWhite(this);
    setMouseTracking(true);
    BuildList();
    BuildFrames();
    BuildButtons();
    BuildProgressBar();
    SetTabOrder();
}

void MainWindow::BuildList() {
    list_ = Place<DocumentListView>(this, "ListView1", Twips(120, 120, 7800, 2535));
    list_->setToolTip(kListTip);
    list_->setHeaderLabels({QString()});
}

void MainWindow::BuildFrames() {
    // The table order fixes the names Frame1 to Frame3, not the order on screen: Options (Frame2)
    // sits above the other two frames.
    const std::array<std::pair<const char*, QRect>, 3> layout{{
        {"Word File To Be Inserted", Twips(120, 4620, 7800, 800)},
        {"Options", Twips(120, 3750, 7800, 800)},
        {"Save Results To This Folder", Twips(120, 5490, 7800, 810)},
    }};
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "Frame" + QByteArray::number(i + 1);
        frames_[i] = Place<QGroupBox>(this, name.constData(), layout[i].second);
        frames_[i]->setTitle(QString::fromLatin1(layout[i].first));
        frames_[i]->setMouseTracking(true);
        PaintWhite(frames_[i]);
    }
    // These children use frame-relative twips, and frame() only returns real boxes after the loop
    // above, so this code must stay after it. The combo goes in Options, Text1 in Frame1 and Text2
    // in Frame3.
    combo_ = Place<QComboBox>(frame(2), "Combo1", Twips(240, 300, 7290, 345));
    combo_->setEditable(false);
    text1_ = Place<QLineEdit>(frame(1), "Text1", Twips(240, 300, 6620, 345));
    text1_->setMouseTracking(true);
    text2_ = Place<QLineEdit>(frame(3), "Text2", Twips(240, 300, 6630, 345));
}

void MainWindow::BuildButtons() {
    // Entry i becomes PushButton(i + 1), and ConnectButtons in MainWindowController pairs the same
    // index with its command, so this order and that table must change together.
    const std::array<ButtonLayout, 7> layout{{
        {"Add Word File(s)", Twips(120, 2745, 3840, 405), 0},
        {"Start Inserting", Twips(120, 6420, 7800, 405), 0},
        {"Clear List", Twips(120, 3255, 3840, 405), 0},
        {"Add All Word Files In Folder", Twips(4080, 2745, 3840, 405), 0},
        {"Load Sample/Example Files", Twips(4080, 3255, 3840, 405), 0},
        {"...", Twips(6960, 300, 600, 345), 3},
        {"...", Twips(6960, 300, 585, 345), 1},
    }};
    for (int i = 0; i < 7; ++i) {
        // A nonzero frame puts the button inside that group box at frame coordinates. The two
        // "..." buttons sit beside Text2 in Frame3 and Text1 in Frame1.
        QWidget* parent = layout[i].frame ? static_cast<QWidget*>(frame(layout[i].frame)) : this;
        const QByteArray name = "PushButton" + QByteArray::number(i + 1);
        buttons_[i] = Place<QPushButton>(parent, name.constData(), layout[i].geometry);
        buttons_[i]->setText(QString::fromLatin1(layout[i].caption));
        buttons_[i]->setFont(ArialBold(11.25));
        buttons_[i]->setAutoDefault(false);
        // Mouse tracking makes move events arrive without a button held, which the controller's
        // pointer-move filter needs.
        buttons_[i]->setMouseTracking(true);
        PaintWhite(buttons_[i], QPalette::Button);
    }
}

void MainWindow::BuildProgressBar() {
    progress_ = Place<CaptionedProgressBar>(this, "ProgressBar1", Twips(120, 6945, 7800, 405));
    // The range 0 to 100 matches the clamp that QtFormPort applies before setValue.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(true);
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setCaption(QStringLiteral("Progress Bar"));
    // NoFocus keeps the bar out of keyboard focus, so SetTabOrder does not include it.
    progress_->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::SetTabOrder() {
    // This is the tab sequence: list, Add Word File(s), Add All Word Files In Folder, Clear List,
    // Load Sample/Example Files, combo, Text1, its "..." (button 7), Text2, its "..." (button 6),
    // then Start Inserting.
    const std::array<QWidget*, 11> order{list_,  button(1), button(4), button(3), button(5), combo_,
                                         text1_, button(7), text2_,    button(6), button(2)};
    // Each pair of neighbours is linked, so the 11 widgets take 10 calls.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

void MainWindow::centerOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    // frameGeometry includes the title bar, so the whole window is centred in the screen's
    // available area. With no screen, the window stays where it is.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The handler runs before the close goes through, and the event is accepted in every case, so
    // a close cannot be refused here.
    if (closeHandler_) closeHandler_();
    event->accept();
}

}  // namespace tessary::ui
