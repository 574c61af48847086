#pragma once

// The document list's own commands: adding from the file dialog, clearing and removing one
// entry.

#include <string>

#include "form/FormContext.h"

namespace tessary {

inline constexpr long kAddFilesDialogFlags = 2621953;
inline constexpr int kDeleteKey = 46;

// True when an entry's text equals path exactly (case-sensitive).
bool ListContainsPath(const ListPort& list, const std::string& path);

// "Add Word File(s)": the multi-select dialog and the split of its result.
void AddFiles(FormContext& context);
// "Clear List": empties the list unless the hourglass shows.
void ClearList(FormContext& context);
// The selected entry goes, unless the hourglass shows: on the Delete key and on a
// double-click.
void RemoveOnKey(FormContext& context, int keyCode);
void RemoveSelected(FormContext& context);

}  // namespace tessary
