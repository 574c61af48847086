#pragma once

// One engine instance, every target: open, place, insert, save; several at once when the
// engine allows it, with the outcome of one after the other.

#include <cstddef>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "cli/Targets.h"
#include "engine/Automation.h"
#include "engine/OutputRules.h"
#include "engine/Placement.h"

namespace tessary::cli {

struct BatchJob {
    std::string master;
    std::string out;  // empty: each result is saved over its target
    ExistingResult existing = ExistingResult::Keep;
    InsertionMode mode = InsertionMode::StartOfFirstPage;
    std::string answer;
    bool pageClamp = false;
    bool all = false;
    bool docxResults = false;  // converted targets' results stay .docx
    std::string pdfDir;        // empty: no PDF copies
};

// done, skipped (its result already existed; error says so) or failed (error says why).
struct TargetResult {
    std::string path;
    std::string output;
    bool done = false;
    std::string error;
    double ms = 0;
    bool skipped = false;
    std::string pdf = {};  // the PDF copy, with --pdf
};

struct BatchCounts {
    std::size_t done = 0;
    std::size_t skipped = 0;
    std::size_t failed = 0;
};

BatchCounts CountResults(const std::vector<TargetResult>& results);

class BatchObserver {
public:
    virtual ~BatchObserver() = default;
    virtual void Starting(std::size_t index, std::size_t total, const std::string& path) = 0;
    virtual void Finished(std::size_t index, std::size_t total, const TargetResult& result) = 0;
};

// Runs up to jobs targets at once (1: each in turn on this thread). The observer hears of
// each target in order, on this thread; the results are in target order.
std::vector<TargetResult> RunBatch(automation::Application& application, const BatchJob& job,
                                   const std::vector<TargetEntry>& targets, BatchObserver& observer,
                                   unsigned jobs);

}  // namespace tessary::cli
