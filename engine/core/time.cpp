/*
 * Reads and writes the timing numbers held by the current Application; nothing is stored here.
 */
#include "engine/core/time.hpp"

#include "engine/core/application.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

TimeState& state() {
    return Application::current().timeState();
}

}  // namespace

float Time::deltaTime() {
    const TimeState& t = state();
    // Inside a fixed step the step length, 0.02, replaces the frame's own, so code that multiplies
    // by deltaTime() advances by one physics step.
    return t.inFixedStep ? static_cast<float>(kFixedDeltaTime) : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
double Time::time() {
    const TimeState& t = state();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() {
    return state().unscaledTime;
}
double Time::realtimeSinceStartup() {
    Application& app = Application::current();
    // Reads the clock at the moment of the call, so it can advance within a frame, unlike the
    // stored unscaledTime().
    return app.clock().now() - app.timeState().startClock;
}
double Time::fixedTime() {
    return state().fixedTime;
}
bool Time::inFixedTimeStep() {
    return state().inFixedStep;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::setTimeScale(float scale) {
    // The negated test refuses NaN as well as negatives; the old scale then stays.
    if (!(scale >= 0.0f)) {
        Log::error("time scale must be 0 or more, got {}", scale);
        return;
    }
    state().timeScale = scale;
}
bool Time::held() {
    return state().held;
}
void Time::setHeld(bool held) {
    state().held = held;
}
std::uint64_t Time::frameCount() {
    return state().frameCount;
}
int Time::targetFrameRate() {
    return state().targetFrameRate;
}
void Time::setTargetFrameRate(int fps) {
    state().targetFrameRate = fps;
}

}  // namespace engine
