#pragma once

// A fixed set of threads that run posted work in the order it was posted.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tessary::cli {

class Workers {
public:
    explicit Workers(std::size_t count);
    ~Workers();  // runs what was posted, then joins
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void Post(std::function<void()> work);

private:
    void Serve();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

// The number of jobs --jobs means by default: the cores of this machine.
unsigned DefaultJobs();

}  // namespace tessary::cli
