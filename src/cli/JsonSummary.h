#pragma once

// The --json summary of a batch.

#include <string>
#include <vector>

#include "cli/Batch.h"

namespace tessary::cli {

// {"targets": [{"path", "output", "status", "error", "ms"}...], "done", "skipped", "failed",
// "seconds", "targets_per_second", "peak_memory_mib"}; status is "done", "skipped" or
// "failed", error null unless failed; targets_per_second counts every target of the run.
// A name that is not valid UTF-8 shows U+FFFD for each stray byte, and its exact bytes in
// hexadecimal under the same key with "_hex" added ("path_hex", "output_hex").
std::string SummaryJson(const std::vector<TargetResult>& results, double seconds,
                        long peakMemoryKiB);

// Writes text to path through a temporary file beside it, renamed over path when complete.
// Raises Failure naming the path and the cause; path is then as it was.
void WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace tessary::cli
