#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from any thread, run on the main loop at the start of the next frame. A post is
// never run inline, and posts made while draining wait for the next frame.
class MainThreadQueue {
public:
    void post(std::function<void()> fn);
    // Runs what was queued before the call; returns how many ran.
    std::size_t drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
