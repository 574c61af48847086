#pragma once

// Puts the window, the Qt ports and the commands together: every event of the window goes
// to its command in WindowCommands, and the commands reach the window through the ports.

#include <memory>
#include <string>

#include <QObject>

#include "engine/AutomationFactory.h"
#include "form/WindowCommands.h"
#include "form/WindowPorts.h"
#include "ui/ListEvents.h"

namespace tessary::ui {

class MainWindow;
class QtFormPort;
class QtListPort;
class QtMessageBox;
class QtInputBox;
class QtFileDialog;
class QtFolderPicker;
class QtDesktop;
class QtEventPump;

class MainWindowController : public QObject, private ListEvents {
    Q_OBJECT
public:
    MainWindowController(SettingsStore& settings, automation::AutomationFactory& engines,
                         std::string programFolder);
    ~MainWindowController() override;

    MainWindow& window() { return *window_; }
    WindowCommands& commands() { return *commands_; }
    // Start-up; false when the program must end before the window is shown.
    bool Load();
    // True once the commands ended the program.
    bool ended() const { return ended_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectButtons();
    void ConnectInputs();
    void WatchPointerMoves();
    void PointerMoved(QObject* watched, QEvent* event);
    void OnClose();
    void EndProgram();
    // Runs one command, counting the commands in progress (a command may yield to Qt).
    template <class Command>
    void Forward(Command&& command);

    // ListEvents
    void MouseDown() override;
    void ItemClick() override;
    void MouseMove(int x, int y, int screenY) override;
    void MouseUp() override;
    void KeyDown(int keyCode, int shift) override;
    void DoubleClick() override;
    bool DragOver(bool offersFileList) override;
    void Drop(const std::vector<std::string>& paths) override;

    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<QtFormPort> form_;
    std::unique_ptr<QtListPort> list_;
    std::unique_ptr<QtMessageBox> messages_;
    std::unique_ptr<QtInputBox> input_;
    std::unique_ptr<QtFileDialog> files_;
    std::unique_ptr<QtFolderPicker> folders_;
    std::unique_ptr<QtDesktop> desktop_;
    std::unique_ptr<QtEventPump> pump_;
    std::unique_ptr<WindowCommands> commands_;
    int handlersRunning_ = 0;
    bool ended_ = false;
};

}  // namespace tessary::ui
