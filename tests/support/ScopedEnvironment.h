/*
 * Sets environment variables with setenv for one object's lifetime, then puts each back to its
 * earlier value, or unsets it if it had none.
 */
#pragma once

// Environment variables set for one test, the old values put back after it (POSIX tests).

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessary::test {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const std::string& name, const std::string& value) { Set(name, value); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        // The old value is saved before it is overwritten; an absent variable is saved as nullopt,
        // so the destructor unsets it rather than setting it to empty.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        // When one name is set twice, the first saved value, which is the true original, is
        // restored last and so wins.
        for (std::size_t i = saved_.size(); i-- > 0;) {  // last set, first restored
            const auto& [name, old] = saved_[i];
            if (old) {
                ::setenv(name.c_str(), old->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace tessary::test
