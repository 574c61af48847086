/*
 * Shapes chosen paths into a Windows-style file dialog result and turns a Windows-style filter
 * into Qt name filters.
 */
#include "ui/FileDialogResult.h"

#include <QChar>
#include <QDir>
#include <QFileInfo>

#include "shell/Failure.h"

namespace tessary::ui {
namespace {

QString JoinMultiple(const QStringList& nativePaths) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(nativePaths.front()).absolutePath());
    QString text = folder;
    for (const QString& path : nativePaths) {
        text += QChar(u'\0');
        text += QFileInfo(path).fileName();
    }
    return text;
}

QString ConvertPatterns(const QString& patterns) {
    QStringList list = patterns.split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : list) {
        pattern = pattern.trimmed();
        if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
    }
    return list.join(u' ');
}

}  // namespace

std::string BuildFileDialogResult(const QStringList& nativePaths, int bufferSize) {
    if (nativePaths.isEmpty()) return {};
    const bool several = nativePaths.size() > 1;
    const QString text = several ? JoinMultiple(nativePaths) : nativePaths.front();
    // The buffer must also hold the closing NULs, one after a single path and two after a list, so
    // a 10-character path needs a buffer of 11.
    const qsizetype closingNuls = several ? 2 : 1;
    if (text.size() + closingNuls > bufferSize) {
        throw Failure("The file name buffer is too small for the chosen files.",
                      kFailureBufferTooSmall);
    }
    return text.toStdString();
}

QStringList ConvertFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    // Parts come in description and pattern pairs: "Text|*.txt;*.*" gives "Text (*.txt *)", and a
    // last part with no partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters << parts[i].trimmed() + QStringLiteral(" (") + ConvertPatterns(parts[i + 1]) +
                       QStringLiteral(")");
    }
    return filters;
}

}  // namespace tessary::ui
