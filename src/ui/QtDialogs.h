#pragma once

// The dialogs and desktop services the commands use, on Qt. Every dialog is modal to the
// main window; paths come back with the platform's native separators.

#include "form/WindowPorts.h"

class QWidget;

namespace tessary::ui {

class QtMessageBox : public MessageBoxPort {
public:
    explicit QtMessageBox(QWidget* owner) : owner_(owner) {}
    MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                              MessageButtons buttons, MessageIcon icon) override;

private:
    QWidget* owner_;
};

class QtInputBox : public InputBoxPort {
public:
    explicit QtInputBox(QWidget* owner) : owner_(owner) {}
    std::optional<std::string> AskInput(const std::string& prompt, const std::string& title,
                                        const std::string& preset) override;

private:
    QWidget* owner_;
};

// Flag 512 of the request allows several files.
class QtFileDialog : public FileDialogPort {
public:
    explicit QtFileDialog(QWidget* owner) : owner_(owner) {}
    std::string ShowOpen(const FileDialogRequest& request) override;

private:
    QWidget* owner_;
};

class QtFolderPicker : public FolderPickerPort {
public:
    explicit QtFolderPicker(QWidget* owner) : owner_(owner) {}
    std::string PickFolder(const std::string& prompt, const std::string& startFolder) override;

private:
    QWidget* owner_;
};

class QtDesktop : public DesktopPort {
public:
    void OpenFolder(const std::string& path) override;
};

class QtEventPump : public EventPump {
public:
    void Yield() override;
};

}  // namespace tessary::ui
