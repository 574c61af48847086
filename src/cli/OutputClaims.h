#pragma once

// Which output paths a batch may write: never the master, never another target of the batch,
// never a result the batch has already written. A target may be replaced by its own result.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tessary::cli {

class OutputClaims {
public:
    OutputClaims(const std::string& master, const std::vector<std::string>& targets);

    // Why target must not be saved to output, or nothing when it may.
    std::optional<std::string> Refusal(const std::string& target, const std::string& output) const;
    void Written(const std::string& output);

private:
    std::string master_;
    std::set<std::string> targets_;
    std::set<std::string> written_;
};

}  // namespace tessary::cli
