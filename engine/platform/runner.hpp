#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class Application;
class ManualFrameClock;
class Platform;
class RenderSystem;

// The frame loop of a launched game: wait for the frame limiter, events, one application
// frame, a screenshot when its time has come, present. Real-time frames are paced at the
// display's refresh rate, or at Time::targetFrameRate when that is lower. With a fixed clock
// (headless) each frame advances it by a fixed step and nothing waits.
class Runner {
public:
    struct Options {
        // Null: real time, paced by the frame limiter.
        ManualFrameClock* fixedClock = nullptr;
        double frameDt = 1.0 / 60.0;
        std::optional<double> seconds;        // real seconds of the run
        std::optional<std::uint64_t> frames;  // frames of the run
        // A PNG of the first frame at least screenshotAt seconds into the run (paused time counts,
        // so a paused game can be pictured). Without seconds or
        // frames the run ends once it is written.
        std::optional<std::filesystem::path> screenshot;
        double screenshotAt = 0.0;
        // Checked before each frame (signals, say).
        std::function<bool()> stopRequested;
    };

    Runner(Application& app, Platform& platform, RenderSystem& renderer, Options options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Frames until quit, a limit or a stop request. Throws std::runtime_error naming the file
    // when the screenshot cannot be written.
    std::uint64_t run();
    bool screenshotWritten() const { return screenshotWritten_; }

private:
    bool limitReached(std::uint64_t frames) const;
    void takeScreenshot();

    Application& app_;
    Platform& platform_;
    RenderSystem& renderer_;
    Options options_;
    int keyListener_ = 0;
    bool screenshotWritten_ = false;
};

}  // namespace engine
