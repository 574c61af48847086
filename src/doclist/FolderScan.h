#pragma once

#include "doclist/ListContext.h"

namespace tessary {

// "Add All Word Files In Folder": asks for an extension and a folder, walks the folder's
// tree and appends every file of that extension.
void PushButton4_Click(ListContext& context);

// Drag and drop: only lists of local files may be dropped. A dropped file is appended
// unchanged; a dropped folder is walked and every file of its tree appended.
bool ListView1_OLEDragOver(bool offersFileList);
void ListView1_OLEDragDrop(ListContext& context, const std::vector<std::string>& paths);

}  // namespace tessary
