#pragma once

// The document list's own commands: membership, adding from the file dialog, clearing and
// removing one entry.

#include <string>

#include "doclist/ListContext.h"

namespace tessary {

inline constexpr long kAddFilesDialogFlags = 2621953;
inline constexpr int kDeleteKey = 46;

// True when an entry's text equals path exactly (case-sensitive).
bool ListContainsPath(const ListPort& list, const std::string& path);

// "Add Word File(s)": the multi-select dialog and the split of its result.
void PushButton1_Click(ListContext& context);
// "Clear List": empties the list unless the hourglass shows.
void PushButton3_Click(ListContext& context);
// Delete key and double-click: remove the selected entry unless the hourglass shows.
void ListView1_KeyDown(ListContext& context, int keyCode);
void ListView1_DblClick(ListContext& context);

}  // namespace tessary
