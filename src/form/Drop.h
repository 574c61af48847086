#pragma once

// Drag and drop onto the list: only lists of local files may be dropped. A dropped file is
// appended unchanged; a dropped folder is walked and every file of its tree appended.

#include <string>
#include <vector>

#include "form/FormContext.h"

namespace tessary {

bool AcceptsDrag(bool offersFileList);
// Each dropped path on its own: a failure is reported and the next path goes on.
void DropPaths(FormContext& context, const std::vector<std::string>& paths);

}  // namespace tessary
