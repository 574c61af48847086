#pragma once

#include <string>
#include <vector>

namespace tessary {

// The parts of the open-file dialog's answer, split at its NULs: one full path, or the
// folder followed by the chosen names.
std::vector<std::string> SplitDialogAnswer(const std::string& raw);

}  // namespace tessary
