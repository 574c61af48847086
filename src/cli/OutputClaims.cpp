/*
 * Records the canonical keys of the master and of every target once, then judges each output path
 * against the master, the outputs already written and the other targets. Call Written after each
 * save so that later Refusal calls refuse that path.
 */
#include "cli/OutputClaims.h"

#include "cli/Targets.h"

namespace tessary::cli {

OutputClaims::OutputClaims(const std::string& master, const std::vector<std::string>& targets)
    : master_(CanonicalKey(master)) {
    for (const std::string& target : targets) targets_.insert(CanonicalKey(target));
}

std::optional<std::string> OutputClaims::Refusal(const std::string& target,
                                                 const std::string& output) const {
    std::string key = CanonicalKey(output);
    if (key == master_) return "not saved: " + output + " is the master document";
    if (written_.count(key)) {
        return "not saved: " + output + " is a result this batch has already written";
    }
    // The target's own key is excluded, so a target may be replaced by its own result.
    if (targets_.count(key) && key != CanonicalKey(target)) {
        return "not saved: " + output + " is another target of this batch";
    }
    return std::nullopt;
}

void OutputClaims::Written(const std::string& output) { written_.insert(CanonicalKey(output)); }

}  // namespace tessary::cli
