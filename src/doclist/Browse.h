#pragma once

// The two browse buttons: the master document's file dialog and the output folder's picker.

#include "doclist/ListContext.h"

namespace tessary {

inline constexpr long kMasterDialogFlags = 0x280001;

// Master document "...": the chosen file's path goes into Text1.
void PushButton7_Click(ListContext& context);
// Output folder "...": the picked folder is remembered as LastFolderDot and goes into
// Text2 with a closing separator.
void PushButton6_Click(ListContext& context);

}  // namespace tessary
