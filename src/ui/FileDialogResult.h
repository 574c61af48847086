#pragma once

// The open-file dialog's result in the form the Windows dialog returns it, built from the
// paths a Qt dialog hands back, and the conversion of its filter text.

#include <string>

#include <QStringList>

namespace tessary::ui {

// One path: the path itself. Several: folder, NUL, name, NUL, name... No paths: "".
// Raises Failure kFailureBufferTooSmall when the text with its closing NUL (two for several
// names) needs more than bufferSize characters.
std::string BuildFileDialogResult(const QStringList& nativePaths, int bufferSize);

// "Desc|pattern|Desc|pattern" as Qt name filters ("Desc (pattern)"). Patterns separated by
// ";" become a blank-separated list; "*.*" becomes "*", which also matches names without a
// dot, as it does on Windows. The dialog hides the appended pattern part, so the user sees
// the description as written, like on Windows.
QStringList ConvertFileFilter(const std::string& filter);

}  // namespace tessary::ui
