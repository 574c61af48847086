// The Qt dialogs behind the ports, answered by a timer as a user would answer them.

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "shell/Failure.h"
#include "support/TestSupport.h"
#include "ui/QtDialogs.h"

namespace tessary::ui {
namespace {

using namespace std::string_literals;

// Runs answer on the next modal dialog once it is open.
void AnswerNextDialog(std::function<void(QWidget*)> answer) {
    // The timer has no parent and deletes itself once it has found a dialog. It polls every 10 ms
    // because the dialog only opens inside the blocking call that follows. A tick with no modal
    // widget does nothing. The timer is stopped before answer runs, so a later tick cannot answer
    // the same dialog twice.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    // Started before the blocking call; its ticks are delivered by the dialog's own event loop.
    timer->start(10);
}

TEST(QtDialogs, MessageBoxShowsTitleTextAndButtonsAndReturnsTheAnswer) {
    QWidget owner;
    QtMessageBox box(&owner);
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    AnswerNextDialog([&](QWidget* dialog) {
        auto* message = qobject_cast<QMessageBox*>(dialog);
        title = message->windowTitle();
        text = message->text();
        icon = message->icon();
        message->button(QMessageBox::No)->click();
    });
    // The carriage returns in the text reach the box as line feeds, as the check on the text
    // shows.
    EXPECT_EQ(box.ShowMessage("Open the folder?\r\rYes or no.", "Tessary", MessageButtons::YesNo,
                              MessageIcon::None),
              MessageAnswer::No);
    EXPECT_EQ(title, QStringLiteral("Tessary"));
    EXPECT_EQ(text, QStringLiteral("Open the folder?\n\nYes or no."));
    EXPECT_EQ(icon, QMessageBox::NoIcon);

    AnswerNextDialog([&](QWidget* dialog) {
        auto* message = qobject_cast<QMessageBox*>(dialog);
        icon = message->icon();
        message->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(
        box.ShowMessage("Failed", "Application Error", MessageButtons::Ok, MessageIcon::Warning),
        MessageAnswer::Ok);
    EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST(QtDialogs, InputBoxGivesTheTextOrNothingOnCancel) {
    QWidget owner;
    QtInputBox input(&owner);
    AnswerNextDialog([](QWidget* dialog) {
        auto* ask = qobject_cast<QInputDialog*>(dialog);
        EXPECT_EQ(ask->textValue(), QStringLiteral("doc"));
        ask->setTextValue(QStringLiteral("docx"));
        ask->accept();
    });
    // The default "doc" is shown first. The accepted text comes back, and a cancel comes back as
    // nullopt rather than the empty text.
    EXPECT_EQ(input.AskInput("Extension?", "Tessary", "doc"), "docx");
    AnswerNextDialog([](QWidget* dialog) { qobject_cast<QInputDialog*>(dialog)->reject(); });
    EXPECT_EQ(input.AskInput("Extension?", "Tessary", "doc"), std::nullopt);
}

class FileDialogTest : public testing::Test {
protected:
    FileDialogTest() {
        folder_.Write("b.docx");
        folder_.Write("a.docx");
    }
    // Types names into the dialog's name box in folder_ and accepts.
    void ChooseNext(const QString& typed) {
        AnswerNextDialog([this, typed](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            seenTitle_ = files->windowTitle();
            seenFilters_ = files->nameFilters();
            // The directory is set before the names are typed, so the typed names resolve inside
            // folder_.
            files->setDirectory(QString::fromStdString(folder_.str()));
            // Relies on Qt's widget-based dialog, whose name box carries this object name.
            files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
            static_cast<QDialog*>(files)->accept();  // QFileDialog hides accept()
        });
    }

    test::TempDir folder_;
    QWidget owner_;
    // Members are built in declaration order, so owner_ exists before dialog_ takes its address.
    QtFileDialog dialog_{&owner_};
    QString seenTitle_;
    QStringList seenFilters_;
};

TEST_F(FileDialogTest, SeveralChosenFilesComeBackAsFolderAndNames) {
    // The names are typed as b then a, and the result keeps that order rather than sorting.
    ChooseNext(QStringLiteral("\"b.docx\" \"a.docx\""));
    const std::string result = dialog_.ShowOpen(
        {"Add File(s)", "Word Documents (*.do*)|*.do*|All Files (*.*)|*.*", 2621953, 30000});
    EXPECT_EQ(result, folder_.str() + "\0b.docx\0a.docx"s);
    EXPECT_EQ(seenTitle_, QStringLiteral("Add File(s)"));
    // The filter text holds two description and pattern pairs, so the dialog shows two name
    // filters.
    EXPECT_EQ(seenFilters_.size(), 2);
}

TEST_F(FileDialogTest, OneChosenFileComesBackAsItsPath) {
    ChooseNext(QStringLiteral("a.docx"));
    EXPECT_EQ(dialog_.ShowOpen({"Master", "Word|*.docx", 0, 30000}),
              (folder_.path() / "a.docx").string());
}

TEST_F(FileDialogTest, ASelectionPastTheBufferFails) {
    ChooseNext(QStringLiteral("\"b.docx\" \"a.docx\""));
    try {
        // A buffer of 10 cannot hold the folder and the two names, so ShowOpen throws. ADD_FAILURE
        // is reached only if nothing is thrown.
        dialog_.ShowOpen({"Add", "All|*.*", 512, 10});
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), kFailureBufferTooSmall);
    }
}

TEST_F(FileDialogTest, CancelGivesTheEmptyText) {
    AnswerNextDialog([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    // A cancel gives the empty text, not a Failure.
    EXPECT_EQ(dialog_.ShowOpen({"Add", "All|*.*", 512, 30000}), "");
}

TEST(QtDialogs, FolderPickerGivesTheFolderWithoutClosingSeparator) {
    test::TempDir tree;
    const auto start = tree.MakeDir("Data/Letters");
    QWidget owner;
    QtFolderPicker picker(&owner);
    QString openedAt;
    AnswerNextDialog([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        openedAt = files->directory().absolutePath();
        // Typed, not selected: selectFile() depends on focus and on the folder listing,
        // both of which arrive asynchronously.
        files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QString::fromStdString((tree.path() / "Data").string() + "/"));
        static_cast<QDialog*>(files)->accept();  // QFileDialog hides accept()
    });
    EXPECT_EQ(picker.PickFolder("Please select folder:", start.string()),
              (tree.path() / "Data").string());
    // Shows the picker opened at the start folder it was given.
    EXPECT_EQ(openedAt.toStdString(), start.string());

    AnswerNextDialog([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    // A cancelled picker gives the empty text.
    EXPECT_EQ(picker.PickFolder("Please select folder:", start.string()), "");
}

}  // namespace
}  // namespace tessary::ui
