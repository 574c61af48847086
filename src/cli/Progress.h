#pragma once

// How a batch shows its progress: a bar redrawn in place on a terminal, one line per target
// otherwise, only the failures when asked to be quiet.

#include <chrono>
#include <memory>
#include <ostream>

#include "cli/Batch.h"

namespace tessary::cli {

enum class ProgressStyle { Bar, Lines, Quiet };

// Bar when the stream is a terminal, else Lines; Quiet when asked.
ProgressStyle ChooseProgressStyle(bool quiet, bool streamIsTerminal);

class ProgressReporter : public BatchObserver {
public:
    // The closing line of the batch (counts and time), when the style shows one.
    virtual void Summary(const BatchCounts& counts, double seconds) = 0;
    // A target the walk could not take (a folder it could not list), told in every style.
    virtual void Unlisted(const TargetResult& result) = 0;
};

std::unique_ptr<ProgressReporter> MakeProgressReporter(ProgressStyle style, std::ostream& out);

// The line a failed or skipped target is reported with, names escaped by Printable.
std::string FailureLine(const TargetResult& result);

}  // namespace tessary::cli
