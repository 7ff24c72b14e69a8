#pragma once

#include <functional>

namespace engine {
class MainThreadQueue;
}

namespace services {

// The network's way back to the game: actions posted from any thread run on the main loop, in
// the order posted, at the next drain (phase 1 of a frame), never inside the post.
class MainLoopExecutor {
public:
    explicit MainLoopExecutor(engine::MainThreadQueue& queue) : queue_(queue) {}
    void post(std::function<void()> action);

private:
    engine::MainThreadQueue& queue_;
};

}  // namespace services
