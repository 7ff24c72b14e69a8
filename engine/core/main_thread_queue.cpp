/*
 * Collects tasks under a mutex and runs them in posting order, logging a task that throws so the
 * rest still run.
 */
#include "engine/core/main_thread_queue.hpp"

#include "engine/util/log.hpp"

namespace engine {

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Emptying the queue here and running outside the lock lets a task call post() without
        // deadlocking.
        batch.swap(queue_);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::error("main-loop task failed: {}", e.what());
        } catch (...) {
            Log::error("main-loop task failed");
        }
    }
    return batch.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
