// The window program: builds the main window over the user's settings and the document
// engine, runs start-up and, unless start-up ends the program, shows the window.

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "engine/AutomationFactory.h"
#include "engine/convert/ConvertingEngine.h"
#include "engine/docx/DocxEngine.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowController.h"
#include "ui/QtSettingsStore.h"

namespace {

// The folder of the optional files (Samples, Samples2, cursors, skin): beside the program,
// or <prefix>/share/tessary for an installed copy in <prefix>/bin. No closing separator.
std::string ProgramFolder() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString shared = programDir.absoluteFilePath(QStringLiteral("../share/tessary"));
    const bool installed =
        programDir.dirName() == QStringLiteral("bin") && QFileInfo(shared).isDir();
    const QString folder = installed ? QDir::cleanPath(shared) : programDir.absolutePath();
    return QDir::toNativeSeparators(folder).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessary"));
    QApplication::setOrganizationName(QStringLiteral("Brackwater"));
    QApplication::setDesktopFileName(QStringLiteral("tessary"));

    tessary::ui::QtSettingsStore settings;
    const auto engines = tessary::automation::MakeDefaultFactory(
        tessary::convert::MakeConvertingEngine(tessary::docx::CreateDocxApplication));
    tessary::ui::MainWindowController controller(settings, *engines, ProgramFolder());
    QApplication::setWindowIcon(controller.window().windowIcon());
    if (!controller.Load()) return 0;

    controller.window().show();
    controller.window().centerOnScreen();
    return QApplication::exec();
}
