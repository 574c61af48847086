// The real window wired to the real commands: list events, drops, inputs and pointers.

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "engine/AutomationFactory.h"
#include "support/ScriptedPorts.h"
#include "support/TestSupport.h"
#include "ui/CaptionedProgressBar.h"
#include "ui/DocumentListView.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowController.h"
#include "ui/QtFormPort.h"
#include "ui/QtListPort.h"

namespace tessary::ui {
namespace {

// An engine that comes up and quits: enough for the start-up check.
class IdleApplication : public automation::Application {
public:
    // Returns no documents, and CheckInsertable reports nothing for any path; this is enough for
    // Load to succeed.
    std::unique_ptr<automation::Documents> GetDocuments() override { return nullptr; }
    void Quit() override {}
    void QuitDiscardingChanges() override {}
    std::optional<std::string> CheckInsertable(const std::string&) override { return std::nullopt; }
};

class WindowEvents : public testing::Test {
protected:
    // The members are built in declaration order. engines_ must exist before controller_ takes it,
    // window_ refers into the controller and list_ into the window, and ports_ comes last because
    // it wraps list_. Reordering the fields would bind these references to objects not yet built.
    WindowEvents()
        : engines_(
              automation::MakeBuiltinFactory([] { return std::make_unique<IdleApplication>(); })),
          controller_(settings_, *engines_, programFolder_.str()),
          window_(controller_.window()),
          list_(*window_.list()) {}

    // Adds entries through the port, without any user gesture.
    void Fill(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) ports_.Append(path);
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> entries;
        // Port positions run from 1 to Count.
        for (int i = 1; i <= ports_.Count(); ++i) entries.push_back(ports_.EntryAt(i));
        return entries;
    }
    QPoint RowCenter(int position) {
        // Positions start at 1 while top-level items start at 0, hence the minus one.
        return list_.visualItemRect(list_.topLevelItem(position - 1)).center();
    }
    // Sends a drag enter and, when it is accepted, the drop; true when it was accepted.
    bool DragAndDrop(const QMimeData& data) {
        // When the list has no first row, the row's centre is the null point and the drag aims at
        // (10, 10) instead.
        const QPoint at = RowCenter(1).isNull() ? QPoint(10, 10) : RowCenter(1);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(list_.viewport(), &enter);
        // A refused drag enter sends no drop, as a real drag would.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(list_.viewport(), &drop);
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);  // the dropped files never move
        return drop.isAccepted();
    }
    static QMimeData* Files(const std::vector<std::filesystem::path>& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const auto& path : paths)
            urls << QUrl::fromLocalFile(QString::fromStdString(path.string()));
        data->setUrls(urls);
        return data;
    }

    test::TempDir programFolder_;
    test::MemorySettingsStore settings_;
    std::unique_ptr<automation::AutomationFactory> engines_;
    MainWindowController controller_;
    MainWindow& window_;
    DocumentListView& list_;
    QtListPort ports_{list_};
};

TEST_F(WindowEvents, DeleteKeyRemovesTheSelectedEntryOnly) {
    Fill({"/a.docx", "/b.docx", "/c.docx"});
    QTest::keyClick(&list_, Qt::Key_X);
    // Keys other than Delete leave the list alone, and Delete with nothing selected does nothing.
    EXPECT_EQ(Entries().size(), 3u);  // no entry selected yet
    ports_.Select(2);
    QTest::keyClick(&list_, Qt::Key_A);
    QTest::keyClick(&list_, Qt::Key_Delete);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"/a.docx", "/c.docx"}));
    QTest::keyClick(&list_, Qt::Key_Delete);  // the removed entry's neighbour is not selected
    EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(WindowEvents, DoubleClickRemovesTheSelectedEntryAlsoBelowTheLastOne) {
    window_.show();
    Fill({"/a.docx", "/b.docx", "/c.docx"});
    // Clicking the last row selects it. A double-click on the empty area below the rows still
    // removes the selected entry.
    QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, RowCenter(3));
    EXPECT_EQ(ports_.SelectedPosition(), 3);
    // Five pixels above the viewport's bottom, below the three rows of the shown window.
    const QPoint emptyArea(20, list_.viewport()->height() - 5);
    QTest::mouseDClick(list_.viewport(), Qt::LeftButton, {}, emptyArea);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"/a.docx", "/b.docx"}));
}

// The entry that moves up under the pointer is not selected by the gesture that removed its
// neighbour, so a following Delete cannot remove a document nobody chose.
TEST_F(WindowEvents, DoubleClickRemovesOneEntryAndSelectsNoOther) {
    window_.show();
    Fill({"/a.docx", "/b.docx", "/c.docx"});
    QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, RowCenter(2));
    ASSERT_EQ(ports_.SelectedPosition(), 2);
    QTest::mouseDClick(list_.viewport(), Qt::LeftButton, {}, RowCenter(2));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"/a.docx", "/c.docx"}));
    // Position 0 means no entry is selected.
    EXPECT_EQ(ports_.SelectedPosition(), 0);
    QTest::keyClick(&list_, Qt::Key_Delete);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"/a.docx", "/c.docx"}));
}

TEST_F(WindowEvents, DroppedFilesAndFoldersAreListedInTheSourcesOrder) {
    test::TempDir tree;
    const auto folder = tree.MakeDir("Letters");
    tree.Write("Letters/one.docx");
    // The "~lock.docx" inside the folder is skipped, while "~loose.doc" dropped directly is
    // listed, and twice because it was dropped twice. The sub-folder is walked, and its ".txt"
    // file is listed too.
    tree.Write("Letters/~lock.docx");
    tree.Write("Letters/Old/two.txt");
    const auto loose = tree.Write("~loose.doc");
    const std::unique_ptr<QMimeData> data(Files({loose, folder, loose}));
    window_.show();
    ASSERT_TRUE(DragAndDrop(*data));
    // The folder's part of each listed path is in native separator form, while the names below it
    // are joined with "/".
    const std::string f =
        QDir::toNativeSeparators(QString::fromStdString(folder.string())).toStdString();
    EXPECT_EQ(Entries(), (std::vector<std::string>{loose.string(), f + "/one.docx",
                                                   f + "/Old/two.txt", loose.string()}));
}

TEST_F(WindowEvents, DragsWithoutLocalFilesAreRefused) {
    window_.show();
    QMimeData text;
    text.setText(QStringLiteral("/home/user/a.docx"));
    QMimeData remote;
    remote.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.docx")),
                    QUrl(QStringLiteral("https://example.org/b.docx"))});
    QMimeData empty;
    empty.setUrls({});
    // Plain text, a URL list that mixes one local file with a remote address, and an empty URL
    // list are all refused at drag enter. One remote URL is enough to refuse the whole drag.
    for (const QMimeData* data : {&text, &remote, &empty}) {
        EXPECT_FALSE(DragAndDrop(*data));
    }
    EXPECT_TRUE(Entries().empty());
}

TEST_F(WindowEvents, AFolderDroppedWithAClosingSlashIsListedLikeOneWithout) {
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("file:///srv/docs/"))});
    // A closing slash is dropped from a folder, but the root keeps its single "/".
    EXPECT_EQ(DroppedLocalPaths(data), (std::vector<std::string>{"/srv/docs"}));
    data.setUrls({QUrl(QStringLiteral("file:///"))});
    EXPECT_EQ(DroppedLocalPaths(data), (std::vector<std::string>{"/"}));
}

TEST_F(WindowEvents, ModeBoxSelectsNothingOnItsOwn) {
    QtFormPort form(window_, {});
    QSignalSpy changes(window_.combo(), &QComboBox::currentTextChanged);
    for (const char* caption : {"First", "Second", "Third"}) form.AddComboItem(caption);
    // Adding items selects none of them and emits no currentTextChanged.
    EXPECT_EQ(form.ComboPosition(), -1);
    EXPECT_EQ(form.ComboText(), "");
    EXPECT_EQ(changes.count(), 0);
    form.SetComboText("Second");
    EXPECT_EQ(form.ComboPosition(), 1);
    EXPECT_EQ(changes.count(), 1);
    // A caption that differs only in case matches no item and clears the selection.
    form.SetComboText("second");  // captions match exactly
    EXPECT_EQ(form.ComboPosition(), -1);
    form.AddComboItem("Fourth");
    // Adding an item afterwards does not select anything.
    EXPECT_EQ(form.ComboPosition(), -1);
}

TEST_F(WindowEvents, InputChangesAreStoredAtOnceAndOnlyWhenTheTextChanges) {
    // A text set by code is stored just as typed text is; each keystroke stores the text so far,
    // ending at "/out".
    window_.text1()->setText(QStringLiteral("/m/master.docx"));
    EXPECT_EQ(settings_.Value("Filename"), "/m/master.docx");
    QTest::keyClicks(window_.text2(), "/out");
    EXPECT_EQ(settings_.Value("Text2"), "/out");
    const auto writes = settings_.writes.size();
    // Setting the same text again raises no change, so no write is recorded.
    window_.text1()->setText(QStringLiteral("/m/master.docx"));
    EXPECT_EQ(settings_.writes.size(), writes);
}

TEST_F(WindowEvents, ProgressBarKeepsTheExactValueAndShowsTextLiterally) {
    QtFormPort form(window_, {});
    // The port keeps the exact double, while the bar shows its whole part, 33.
    form.SetProgressValue(100.0 / 3);
    EXPECT_DOUBLE_EQ(form.ProgressValue(), 100.0 / 3);
    EXPECT_EQ(window_.progress()->value(), 33);
    // The "%p" is shown as written rather than replaced by the bar's percentage.
    form.SetProgressText("Processing: 100%p done.docx");
    EXPECT_EQ(window_.progress()->text(), QStringLiteral("Processing: 100%p done.docx"));
    EXPECT_EQ(form.ProgressText(), "Processing: 100%p done.docx");
}

TEST_F(WindowEvents, StartUpFillsTheWindow) {
    // With IdleApplication, Load succeeds. It sets the title, the header with its leading space
    // and five modes, and selects the first mode, which is then stored as Option. Filename is not
    // written.
    ASSERT_TRUE(controller_.Load());
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("Tessary"));
    EXPECT_EQ(list_.headerItem()->text(0), QStringLiteral(" Word File(s)"));
    EXPECT_EQ(window_.combo()->count(), 5);
    EXPECT_EQ(window_.combo()->currentIndex(), 0);
    EXPECT_EQ(settings_.Value("Option"), "Insert at Beginning of Page 1 of Every Word File");
    EXPECT_FALSE(settings_.Has("Filename"));
}

TEST_F(WindowEvents, PointerShowsTheHandOverButtonsAndTheDefaultElsewhere) {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    const auto moveOver = [](QWidget* widget, QPoint at) { QTest::mouseMove(widget, at); };
    moveOver(window_.button(2), QPoint(5, 5));
    // The shape is read from the window, so the window's own cursor changes to the hand over
    // buttons; the frame and the line edit keep the arrow.
    EXPECT_EQ(window_.cursor().shape(), Qt::PointingHandCursor);
    moveOver(&window_, QPoint(2, 2));
    EXPECT_EQ(window_.cursor().shape(), Qt::ArrowCursor);
    moveOver(window_.button(7), QPoint(5, 5));
    EXPECT_EQ(window_.cursor().shape(), Qt::PointingHandCursor);
    moveOver(window_.frame(1), QPoint(2, 2));
    EXPECT_EQ(window_.cursor().shape(), Qt::ArrowCursor);
    moveOver(window_.text1(), QPoint(5, 5));
    EXPECT_EQ(window_.cursor().shape(), Qt::ArrowCursor);
}

// A press on an entry and moves with the button held trade the dragged path along.
TEST_F(WindowEvents, DraggingAnEntryWithTheMouseMovesItDown) {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    Fill({"A", "B", "C", "D", "E"});
    QWidget* viewport = list_.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, RowCenter(3));
    for (int row : {4, 5}) {
        // Built by hand so that the held left button is in the event's button state.
        QMouseEvent move(QEvent::MouseMove, RowCenter(row), viewport->mapToGlobal(RowCenter(row)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, RowCenter(5));
    // C moves down one row on each move, past D and then E, and stays selected at position 5.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"A", "B", "D", "E", "C"}));
    EXPECT_EQ(ports_.SelectedPosition(), 5);
    EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);  // the arrow after the release
}

TEST_F(WindowEvents, ClosingTheWindowEndsTheProgram) {
    window_.show();
    // close() returns true, so the close was accepted, and the controller records that the program
    // has ended.
    EXPECT_TRUE(window_.close());
    EXPECT_TRUE(controller_.ended());
}

}  // namespace
}  // namespace tessary::ui
