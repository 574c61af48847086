#pragma once

// One engine instance, every target: open, place, insert, save; several at once when the
// engine allows it, with the outcome of one after the other. Targets come as they are found.

#include <cstddef>
#include <memory>
#include <mutex>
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
    void Add(const TargetResult& result);
};

// How many targets the batch has: all of them once the walk has ended, else those found so far.
struct BatchTotal {
    std::size_t count = 0;
    bool known = true;
};

class BatchObserver {
public:
    virtual ~BatchObserver() = default;
    virtual void Starting(std::size_t index, const BatchTotal& total, const std::string& path) = 0;
    virtual void Finished(std::size_t index, const BatchTotal& total,
                          const TargetResult& result) = 0;
};

// The claims of a batch (what it must never overwrite), shared by the walk, which adds each
// target as it finds it, and the batch, which decides on outputs.
class BatchClaims {
public:
    // given: the targets known before the walk (files named on the command line).
    explicit BatchClaims(const std::vector<std::string>& given) : claims_(given) {}
    void AddTarget(const std::string& target) {
        std::lock_guard lock(mutex_);
        claims_.AddTarget(target);
    }
    template <typename Use>
    auto With(Use use) {
        std::lock_guard lock(mutex_);
        return use(claims_);
    }

private:
    std::mutex mutex_;
    OutputClaims claims_;
};

// Runs the targets handed to it one by one, up to jobs at once (1: each in turn on this
// thread). The observer hears of each target in order, on this thread. What the batch keeps
// of a target once reported is only what the rules on overwriting need.
class BatchRun {
public:
    BatchRun(automation::Application& application, const BatchJob& job, BatchClaims& claims,
             BatchObserver& observer, unsigned jobs);
    ~BatchRun();
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    void Add(std::size_t index, const BatchTotal& total, const TargetEntry& target);
    // Reports every target still on its way.
    void Finish(const BatchTotal& total);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tessary::cli
