/*
 * Runs posted work on a fixed set of threads that share one queue under mutex_. Post appends and
 * wakes one thread, and Serve runs each item outside the lock. The destructor sets closing_ and
 * wakes every thread; the threads empty the queue before they return, and only then are they
 * joined.
 */
#include "cli/Workers.h"

namespace tessary::cli {

Workers::Workers(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { Serve(); });
}

Workers::~Workers() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void Workers::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    ready_.notify_one();
}

void Workers::Serve() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            // The wait ends on closing_ or on work, so a thread quits only when closing and
            // nothing is left, and queued work still runs during shutdown.
            if (queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
    }
}

unsigned DefaultJobs() {
    unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may report 0 when the count is unknown; one job is used then.
    return cores == 0 ? 1 : cores;
}

}  // namespace tessary::cli
