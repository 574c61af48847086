#include "ui/MainWindowController.h"

#include <cstdlib>
#include <exception>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "shell/ErrorReport.h"
#include "shell/Guard.h"
#include "ui/DocumentListView.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogs.h"
#include "ui/QtFormPort.h"
#include "ui/QtListPort.h"

namespace tessary::ui {
namespace {

// True when the pointer is on widget itself, not on one of its controls.
bool OnBareSurface(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    return widget->childAt(at) == nullptr;
}

}  // namespace

MainWindowController::MainWindowController(SettingsStore& settings,
                                           automation::AutomationFactory& engines,
                                           std::string programFolder)
    : window_(std::make_unique<MainWindow>()),
      form_(std::make_unique<QtFormPort>(*window_, [this] { EndProgram(); })),
      list_(std::make_unique<QtListPort>(*window_->list())),
      messages_(std::make_unique<QtMessageBox>(window_.get())),
      input_(std::make_unique<QtInputBox>(window_.get())),
      files_(std::make_unique<QtFileDialog>(window_.get())),
      folders_(std::make_unique<QtFolderPicker>(window_.get())),
      desktop_(std::make_unique<QtDesktop>()),
      pump_(std::make_unique<QtEventPump>()) {
    commands_ = std::make_unique<Form1Commands>(
        Form1Ports{*form_, *list_, *messages_, *input_, *files_, *folders_, *desktop_, *pump_,
                   settings, engines, std::move(programFolder)});
    window_->list()->setEvents(this);
    window_->setCloseHandler([this] { OnClose(); });
    ConnectButtons();
    ConnectInputs();
    WatchPointerMoves();
}

MainWindowController::~MainWindowController() {
    window_->list()->setEvents(nullptr);
    window_->setCloseHandler({});
}

bool MainWindowController::Load() {
    bool keepGoing = false;
    Forward("Form_Load", [&] { keepGoing = commands_->Form_Load(); });
    return keepGoing && !ended_;
}

template <class Handler>
void MainWindowController::Forward(const char* name, Handler&& handler) {
    ++handlersRunning_;
    try {
        handler();
    } catch (const std::exception& failure) {
        ShowApplicationError(*messages_, FormLocation(name), 0, failure.what());
    }
    --handlersRunning_;
}

void MainWindowController::ConnectButtons() {
    using Click = void (Form1Commands::*)();
    static constexpr Click kClicks[] = {
        &Form1Commands::PushButton1_Click, &Form1Commands::PushButton2_Click,
        &Form1Commands::PushButton3_Click, &Form1Commands::PushButton4_Click,
        &Form1Commands::PushButton5_Click, &Form1Commands::PushButton6_Click,
        &Form1Commands::PushButton7_Click};
    for (int i = 0; i < 7; ++i) {
        QPushButton* button = window_->button(i + 1);
        const QByteArray name = button->objectName().toLatin1() + "_Click";
        connect(button, &QPushButton::clicked, this, [this, i, name] {
            Forward(name.constData(), [&] { (commands_.get()->*kClicks[i])(); });
        });
    }
}

void MainWindowController::ConnectInputs() {
    connect(window_->text1(), &QLineEdit::textChanged, this,
            [this] { Forward("Text1_Change", [&] { commands_->Text1_Change(); }); });
    connect(window_->text2(), &QLineEdit::textChanged, this,
            [this] { Forward("Text2_Change", [&] { commands_->Text2_Change(); }); });
    connect(window_->combo(), &QComboBox::currentTextChanged, this,
            [this] { Forward("Combo1_Change", [&] { commands_->Combo1_Change(); }); });
    connect(window_->combo(), &QComboBox::activated, this,
            [this] { Forward("Combo1_Click", [&] { commands_->Combo1_Click(); }); });
}

void MainWindowController::WatchPointerMoves() {
    window_->installEventFilter(this);
    for (int frame = 1; frame <= 3; ++frame) window_->frame(frame)->installEventFilter(this);
    window_->text1()->installEventFilter(this);
    for (QPushButton* button : window_->buttons()) button->installEventFilter(this);
}

bool MainWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove) return QObject::eventFilter(watched, event);
    if (qobject_cast<QPushButton*>(watched)) {
        Forward("Button_MouseMove", [&] { commands_->Button_MouseMove(); });
    } else if (watched == window_->text1() || OnBareSurface(watched, event)) {
        Forward("Form_MouseMove", [&] { commands_->DefaultPointer_MouseMove(); });
    }
    return false;
}

void MainWindowController::OnClose() {
    try {
        commands_->Form_Unload();
    } catch (const std::exception&) {
        // The program ends either way.
    }
    EndProgram();
}

void MainWindowController::EndProgram() {
    ended_ = true;
    // Closing in the middle of a command (it yields to the event loop) ends the program at
    // once: nothing of that command may run on. Form_Unload has quit the run's engine.
    if (handlersRunning_ > 0 && window_->isVisible()) std::quick_exit(0);
    QCoreApplication::exit(0);
}

void MainWindowController::MouseDown() {
    Forward("ListView1_MouseDown", [&] { commands_->ListView1_MouseDown(); });
}

void MainWindowController::ItemClick() {
    Forward("ListView1_ItemClick", [&] { commands_->ListView1_ItemClick(); });
}

void MainWindowController::MouseMove(int x, int y, int screenY) {
    Forward("ListView1_MouseMove", [&] { commands_->ListView1_MouseMove(x, y, screenY); });
}

void MainWindowController::MouseUp() {
    Forward("ListView1_MouseUp", [&] { commands_->ListView1_MouseUp(); });
}

void MainWindowController::KeyDown(int keyCode, int shift) {
    Forward("ListView1_KeyDown", [&] { commands_->ListView1_KeyDown(keyCode, shift); });
}

void MainWindowController::DoubleClick() {
    Forward("ListView1_DblClick", [&] { commands_->ListView1_DblClick(); });
}

bool MainWindowController::DragOver(bool offersFileList) {
    bool accepted = false;
    Forward("ListView1_OLEDragOver",
            [&] { accepted = commands_->ListView1_OLEDragOver(offersFileList); });
    return accepted;
}

void MainWindowController::Drop(const std::vector<std::string>& paths) {
    Forward("ListView1_OLEDragDrop", [&] { commands_->ListView1_OLEDragDrop(paths); });
}

}  // namespace tessary::ui
