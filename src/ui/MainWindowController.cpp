/*
 * Owns the window, every Qt port and WindowCommands, and routes each window event to its command.
 * Each button signal, input signal, filtered mouse move and ListEvents call goes through Forward,
 * which keeps handlersRunning_ above zero while a command runs. A command can yield to the event
 * loop, so a new event may start a nested command during another one. EndProgram reads that count
 * to choose between leaving the process at once and asking the event loop to exit; ended_ records
 * that choice for Load and ended().
 */
#include "ui/MainWindowController.h"

#include <algorithm>
#include <cstdlib>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "ui/DocumentListView.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogs.h"
#include "ui/QtFormPort.h"
#include "ui/QtListPort.h"

namespace tessary::ui {
namespace {

// True when the pointer is on widget itself, not on one of its controls.
bool OnBareSurface(QObject* watched, QEvent* event) {
    // Both casts rely on eventFilter calling this only for MouseMove on the widgets that
    // WatchPointerMoves registered. childAt gives null when no child control lies under the point.
    auto* widget = static_cast<QWidget*>(watched);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    return widget->childAt(at) == nullptr;
}

}  // namespace

// Members initialise in declaration order. window_ comes first, so every port can bind to it, and
// form_'s end callback leads to EndProgram.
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
    // commands_ is built last, because it holds references to every port and to settings, which
    // must outlive this controller.
    commands_ =
        std::make_unique<WindowCommands>(WindowPorts{*form_, *list_, *messages_, *input_, *files_,
                                                     *folders_, *desktop_, *pump_, settings},
                                         engines, std::move(programFolder));
    // The controller becomes the list's event sink; the destructor detaches it again.
    window_->list()->setEvents(this);
    window_->setCloseHandler([this] { OnClose(); });
    ConnectButtons();
    ConnectInputs();
    WatchPointerMoves();
}

// window_ is declared first and so is destroyed last, after commands_. Detaching the list sink and
// the close handler here stops events from reaching freed commands during teardown.
MainWindowController::~MainWindowController() {
    window_->list()->setEvents(nullptr);
    window_->setCloseHandler({});
}

bool MainWindowController::Load() {
    bool keepGoing = false;
    Forward([&] { keepGoing = commands_->Load(); });
    // Load reports false either when the command says stop or when the program was ended during
    // it; the exit request made then has no loop to end yet.
    return keepGoing && !ended_;
}

template <class Command>
void MainWindowController::Forward(Command&& command) {
    // The count is nonzero for as long as any command is on the stack. A command that yields
    // through QtEventPump lets further events enter here and raise it again.
    ++handlersRunning_;
    command();
    --handlersRunning_;
}

void MainWindowController::ConnectButtons() {
    using Click = void (WindowCommands::*)();
    // Entry i is wired to PushButton(i + 1). For example, i = 5 is the "..." in Frame3, which runs
    // BrowseOutputFolder.
    static constexpr Click kClicks[] = {
        &WindowCommands::AddFiles,    &WindowCommands::StartInserting,
        &WindowCommands::ClearList,   &WindowCommands::ScanFolder,
        &WindowCommands::LoadSamples, &WindowCommands::BrowseOutputFolder,
        &WindowCommands::BrowseMaster};
    for (int i = 0; i < 7; ++i) {
        connect(window_->button(i + 1), &QPushButton::clicked, this,
                [this, i] { Forward([&] { (commands_.get()->*kClicks[i])(); }); });
    }
}

void MainWindowController::ConnectInputs() {
    connect(window_->text1(), &QLineEdit::textChanged, this,
            [this] { Forward([&] { commands_->MasterChanged(); }); });
    connect(window_->text2(), &QLineEdit::textChanged, this,
            [this] { Forward([&] { commands_->OutputFolderChanged(); }); });
    // currentTextChanged also fires for changes made in code, while activated fires only when the
    // user picks an item, so one pick can run both commands.
    connect(window_->combo(), &QComboBox::currentTextChanged, this,
            [this] { Forward([&] { commands_->ModeChanged(); }); });
    connect(window_->combo(), &QComboBox::activated, this,
            [this] { Forward([&] { commands_->ModeClicked(); }); });
}

void MainWindowController::WatchPointerMoves() {
    // Only the window, its frames, Text1 and the buttons are watched. The list reports its own
    // moves through ListEvents.
    window_->installEventFilter(this);
    for (int frame = 1; frame <= 3; ++frame) window_->frame(frame)->installEventFilter(this);
    window_->text1()->installEventFilter(this);
    for (QPushButton* button : window_->buttons()) button->installEventFilter(this);
}

bool MainWindowController::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the move reach the widget as well.
    if (event->type() != QEvent::MouseMove) return QObject::eventFilter(watched, event);
    Forward([&] { PointerMoved(watched, event); });
    return false;
}

// Buttons are checked first, then Text1. Frames and the background are reported only when no child
// control is under the pointer; for example, a move over the combo's area in Frame2 reports
// nothing.
void MainWindowController::PointerMoved(QObject* watched, QEvent* event) {
    const auto& buttons = window_->buttons();
    auto button = std::find(buttons.begin(), buttons.end(), watched);
    if (button != buttons.end()) {
        commands_->PointerOverButton(static_cast<int>(button - buttons.begin()) + 1);
    } else if (watched == window_->text1()) {
        commands_->PointerOverMasterBox();
    } else if (OnBareSurface(watched, event)) {
        for (int frame = 1; frame <= 3; ++frame) {
            // Returning after the matched frame keeps the background report for the window itself.
            if (watched == window_->frame(frame)) return commands_->PointerOverFrame(frame);
        }
        commands_->PointerOverBackground();
    }
}

// The close command runs before the program ends.
void MainWindowController::OnClose() {
    commands_->Close();
    EndProgram();
}

void MainWindowController::EndProgram() {
    ended_ = true;
    // Closing in the middle of a command (it yields to the event loop) ends the program at
    // once: nothing of that command may run on. Close has quit the run's engine.
    if (handlersRunning_ > 0 && window_->isVisible()) std::quick_exit(0);
    // exit asks the running event loop to return 0; if no loop is running yet, ended_ carries the
    // outcome to Load and ended().
    QCoreApplication::exit(0);
}

void MainWindowController::MouseDown() {
    Forward([&] { commands_->ListMouseDown(); });
}

void MainWindowController::ItemClick() {
    Forward([&] { commands_->EntryClick(); });
}

void MainWindowController::MouseMove(int x, int y, int screenY) {
    Forward([&] { commands_->ListMouseMove(x, y, screenY); });
}

void MainWindowController::MouseUp() {
    Forward([&] { commands_->ListMouseUp(); });
}

void MainWindowController::KeyDown(int keyCode, int shift) {
    Forward([&] { commands_->ListKeyDown(keyCode, shift); });
}

void MainWindowController::DoubleClick() {
    Forward([&] { commands_->ListDoubleClick(); });
}

bool MainWindowController::DragOver(bool offersFileList) {
    bool accepted = false;
    // A drag stays refused unless the command accepts it.
    Forward([&] { accepted = commands_->DragOver(offersFileList); });
    return accepted;
}

void MainWindowController::Drop(const std::vector<std::string>& paths) {
    Forward([&] { commands_->Drop(paths); });
}

}  // namespace tessary::ui
