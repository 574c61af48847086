/*
 * Adapts the dialog, desktop and event-pump ports to Qt. Text goes in through QString with Windows
 * line breaks normalised, and results come back in the port's own form: answers as MessageAnswer,
 * cancel as nullopt or an empty string, paths with native separators. The file dialog maps the
 * request's flags and filter onto QFileDialog, and BuildFileDialogResult packs the chosen paths.
 * Yield runs pending events inside a command.
 */
#include "ui/QtDialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "ui/FileDialogResult.h"

namespace tessary::ui {
namespace {

// When this bit is set in the request's flags, the dialog lets the user pick several existing
// files.
constexpr long kAllowMultiSelect = 512;

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Windows breaks lines at CR as well; Qt's plain text breaks only at LF.
QString WithLineBreaks(const std::string& text) {
    // CRLF is replaced first so it becomes one LF, then any lone CR; for example, "a\r\nb\rc"
    // becomes "a\nb\nc".
    return ToQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    return icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon;
}

// Any result other than Yes, No or Ok maps to Cancel.
MessageAnswer ToAnswer(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        default:
            return MessageAnswer::Cancel;
    }
}

QStringList NativePaths(const QStringList& paths) {
    QStringList native;
    for (const QString& path : paths) native << QDir::toNativeSeparators(path);
    return native;
}

}  // namespace

MessageAnswer QtMessageBox::ShowMessage(const std::string& text, const std::string& title,
                                        MessageButtons buttons, MessageIcon icon) {
    const bool yesNo = buttons == MessageButtons::YesNo;
    QMessageBox box(ToQtIcon(icon), ToQt(title), WithLineBreaks(text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner_);
    // Plain text keeps the message from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    return ToAnswer(box.exec());
}

std::optional<std::string> QtInputBox::AskInput(const std::string& prompt, const std::string& title,
                                                const std::string& preset) {
    bool accepted = false;
    const QString answer = QInputDialog::getText(owner_, ToQt(title), WithLineBreaks(prompt),
                                                 QLineEdit::Normal, ToQt(preset), &accepted);
    // A cancelled box gives nullopt, which differs from an accepted empty entry.
    if (!accepted) return std::nullopt;
    return answer.toStdString();
}

std::string QtFileDialog::ShowOpen(const FileDialogRequest& request) {
    QFileDialog dialog(owner_, ToQt(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((request.flags & kAllowMultiSelect) ? QFileDialog::ExistingFiles
                                                           : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(ConvertFileFilter(request.filter));
    // Cancel gives an empty string, the same as a result with no paths.
    if (dialog.exec() != QDialog::Accepted) return {};
    // This can raise Failure when the packed names do not fit bufferSize.
    return BuildFileDialogResult(NativePaths(dialog.selectedFiles()), request.bufferSize);
}

std::string QtFolderPicker::PickFolder(const std::string& prompt, const std::string& startFolder) {
    // A start folder that does not exist becomes empty, so Qt chooses where to open.
    const QString start = QDir(ToQt(startFolder)).exists() ? ToQt(startFolder) : QString();
    const QString chosen =
        QFileDialog::getExistingDirectory(owner_, ToQt(prompt), start, QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty()) return {};
    // cleanPath removes "." and ".." parts and trailing separators before the separators are
    // converted.
    return QDir::toNativeSeparators(QDir::cleanPath(chosen)).toStdString();
}

void QtDesktop::OpenFolder(const std::string& path) {
    QString folder = ToQt(path);
    // The shell takes the folder in quotes; a URL must not.
    if (folder.size() >= 2 && folder.startsWith(u'"') && folder.endsWith(u'"')) {
        folder = folder.mid(1, folder.size() - 2);
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// Handles pending events once and returns, so clicks or a close can run while a command is still
// in progress.
void QtEventPump::Yield() { QCoreApplication::processEvents(); }

}  // namespace tessary::ui
