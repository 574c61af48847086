#pragma once

// The two browse buttons: the master document's file dialog and the output folder's picker.

#include "form/FormContext.h"

namespace tessary {

inline constexpr long kMasterDialogFlags = 0x280001;

// Master document "...": the chosen file's path goes into Text1.
void BrowseMaster(FormContext& context);
// Output folder "...": the picked folder is remembered as LastFolderDot and goes into
// Text2 with a closing separator.
void BrowseOutputFolder(FormContext& context);

}  // namespace tessary
