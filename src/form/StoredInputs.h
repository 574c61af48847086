#pragma once

// The boxes' change handlers: every new content of the master box, the output folder box
// and the mode box is stored at once, so the next start restores it.

#include "form/FormContext.h"

namespace tessary {

void StoreMaster(FormContext& context);
void StoreOutputFolder(FormContext& context);
void StoreMode(FormContext& context);

}  // namespace tessary
