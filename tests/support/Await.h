#pragma once

// Waiting in a test for what another process or thread does, which no event announces: the
// condition is asked again and again until it holds or a deadline passes. The deadline is
// generous because test machines are shared and a loaded one may be slow by minutes; a
// condition that holds early ends the wait at once.

#include <chrono>
#include <thread>

namespace tessary::test {

inline constexpr std::chrono::minutes kAwaitDeadline{5};

// True once condition() holds; false when the deadline passed first.
template <class Condition>
bool Await(Condition condition, std::chrono::steady_clock::duration deadline = kAwaitDeadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // only between two asks
    }
    return true;
}

}  // namespace tessary::test
