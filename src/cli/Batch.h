#pragma once

// One engine instance, every target in turn: open, place, insert, save.

#include <cstddef>
#include <string>
#include <vector>

#include "cli/Targets.h"
#include "engine/Automation.h"
#include "engine/Placement.h"

namespace tessary::cli {

struct BatchJob {
    std::string master;
    std::string out;
    InsertionMode mode = InsertionMode::StartOfFirstPage;
    std::string answer;
};

struct TargetResult {
    std::string path;
    std::string output;
    bool done = false;
    std::string error;
    double ms = 0;
};

class BatchObserver {
public:
    virtual ~BatchObserver() = default;
    virtual void Starting(std::size_t index, std::size_t total, const std::string& path) = 0;
    virtual void Finished(std::size_t index, std::size_t total, const TargetResult& result) = 0;
};

// The output path of a target: the output folder, a separator and the target's file name,
// doubled separators collapsed.
std::string OutputPathFor(const std::string& outFolder, const std::string& target);

std::vector<TargetResult> RunBatch(automation::Application& application, const BatchJob& job,
                                   const std::vector<TargetEntry>& targets,
                                   BatchObserver& observer);

}  // namespace tessary::cli
