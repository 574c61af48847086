#pragma once

#include "doclist/FolderWalk.h"
#include "form/FormContext.h"

namespace tessary {

// The folder walk as the window runs it: yielding to the window, its failures shown in the
// walk's own error report.
WalkEvents WindowWalkEvents(FormContext& context);

// "Add All Word Files In Folder": asks for an extension and a folder, walks the folder's
// tree and appends every file of that extension.
void ScanFolder(FormContext& context);

}  // namespace tessary
