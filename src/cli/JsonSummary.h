#pragma once

// The --json summary of a batch.

#include <string>
#include <vector>

#include "cli/Batch.h"

namespace tessary::cli {

// {"targets": [{"path", "output", "status", "error", "ms"}...], "done", "failed", "seconds"}
std::string SummaryJson(const std::vector<TargetResult>& results, double seconds);

// A JSON string literal; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(const std::string& text);

// Writes text to path through a temporary file beside it, renamed over path when complete.
// Raises Failure; path is then as it was.
void WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace tessary::cli
