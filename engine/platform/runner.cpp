/*
 * Drives the application frame by frame until a quit, a stop request or a limit, with time taken
 * either from a stepped clock or from the real one through the frame limiter. Each turn checks the
 * reasons to end, then moves time on, pumps events, ticks, takes a due screenshot and presents.
 * The checks come first, so the last frame is presented in full and a limit of 0 frames runs none.
 */
#include "engine/platform/runner.hpp"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/application.hpp"
#include "engine/platform/frame_limiter.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/graphics_device.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"

namespace engine {

Runner::Runner(Application& app, Platform& platform, RenderSystem& renderer, Options options)
    : app_(app), platform_(platform), renderer_(renderer), options_(std::move(options)) {
    // The listener captures this, so the destructor must remove it, and the platform has to
    // outlive the runner.
    keyListener_ = platform_.addEventListener([this](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F3)
            renderer_.toggleDebugLines();
    });
}

Runner::~Runner() {
    platform_.removeEventListener(keyListener_);
}

bool Runner::limitReached(std::uint64_t frames) const {
    if (options_.frames && frames >= *options_.frames)
        return true;
    // The small margin absorbs rounding: a time of 0.9999999999 counts as having reached 1, where
    // a plain comparison would run one more frame.
    if (options_.seconds && app_.timeState().unscaledTime + 1e-9 >= *options_.seconds)
        return true;
    // A screenshot run without other limits is over once the picture is written.
    return screenshotWritten_ && !options_.frames && !options_.seconds;
}

void Runner::takeScreenshot() {
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    // A failed read or write throws out of run(), so screenshotWritten_ stays false.
    if (!platform_.graphics().readPixels(pixels, w, h))
        throw std::runtime_error(options_.screenshot->string() + ": cannot read the frame");
    ImageFile::savePng(*options_.screenshot, w, h, pixels);
    screenshotWritten_ = true;
    Log::info("screenshot at {:.3f} s of the run written to {}", app_.timeState().unscaledTime,
              options_.screenshot->string());
}

std::uint64_t Runner::run() {
    using Clock = std::chrono::steady_clock;
    FrameLimiter limiter(platform_.refreshRate());
    int pace = 0;
    const auto t0 = Clock::now();
    auto realNow = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
    std::uint64_t frames = 0;
    while (!app_.quitRequested()) {
        if (options_.stopRequested && options_.stopRequested())
            break;
        if (limitReached(frames))
            break;
        if (options_.fixedClock) {
            options_.fixedClock->advance(options_.frameDt);
        } else {
            const int target = app_.timeState().targetFrameRate;
            // pace starts at 0, which paceFor does not return, so the first real-time frame logs
            // its rate and later ones log only a change.
            if (limiter.paceFor(target) != pace) {
                pace = limiter.paceFor(target);
                Log::info("frames paced at {} a second", pace);
            }
            double wait = limiter.waitBeforeFrame(realNow(), target);
            if (wait > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        // Events go before the tick so that this frame already sees the input that arrived during
        // the wait.
        platform_.pumpEvents(app_);
        app_.tick();
        ++frames;
        // Taken between tick and present, because SDL does not promise that the back buffer keeps
        // its picture after presenting. If another limit ends the run before screenshotAt, no
        // picture is written.
        if (options_.screenshot && !screenshotWritten_ &&
            app_.timeState().unscaledTime + 1e-9 >= options_.screenshotAt)
            takeScreenshot();
        platform_.graphics().present();
        // The start-up benchmark (bench/) waits for this line.
        if (frames == 1)
            Log::info("first frame presented, {:.1f} ms into the frame loop", realNow() * 1000.0);
    }
    return frames;
}

}  // namespace engine
