#pragma once

#include <chrono>
#include <memory>

#include "app/stuck_watchdog.hpp"
#include "engine/core/frame_hook.hpp"
#include "engine/core/ref.hpp"
#include "kit/events/event_bus.hpp"

namespace engine {
class Application;
class Input;
}  // namespace engine

namespace game {
class StickmanManager;
}

namespace app {

// Reads, at the end of every frame, what the watchdog judges (the level session, the figure,
// fades, scene loads, resumes asked for, the frame's wall time) and logs each finding. Also logs
// the resident memory once a minute of run time, for soaks to follow.
class WatchdogSampler {
public:
    // Frames are timed on the wall clock only when asked: a headless run's frames are as slow
    // as the machine, and a screenshot frame is drawn in software.
    WatchdogSampler(engine::Application& app, const engine::Input& input, bool timeFrames);
    ~WatchdogSampler();
    WatchdogSampler(const WatchdogSampler&) = delete;
    WatchdogSampler& operator=(const WatchdogSampler&) = delete;

    int findingCount() const { return watchdog_.findingCount(); }

private:
    void sample();
    void watchButtons(game::StickmanManager& session);

    const engine::Input& input_;
    bool timeFrames_;
    StuckWatchdog watchdog_;
    engine::FrameHook endHook_;
    engine::FrameHook loadedHook_;
    kit::EventBus::ListenerId fadeListener_ = 0;
    // Shared with the button listeners, which may outlive the sampler with their scene.
    std::shared_ptr<int> clicks_ = std::make_shared<int>(0);
    engine::Ref<game::StickmanManager> watched_;
    bool sceneLoaded_ = false;
    bool fadeBegan_ = false;
    double fadeSeconds_ = 0.0;
    std::chrono::steady_clock::time_point lastFrame_;
    bool timed_ = false;
    double nextMemoryAt_ = 60.0;
};

}  // namespace app
