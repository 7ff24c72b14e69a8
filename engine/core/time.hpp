#pragma once

#include <cstdint>

namespace engine {

// Frame timing as components see it, read from the running Application.
//   deltaTime       game step of this frame: min(real step, maximumDeltaTime) x timeScale,
//                   0 while held
//   unscaledDelta   real step, uncapped
//   time            game seconds since start (the fixed-step clock inside a physics step)
//   unscaledTime    real seconds since start
class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    static constexpr int kMaxStepsPerFrame = 8;
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float fixedDeltaTime() { return static_cast<float>(kFixedDeltaTime); }
    static double fixedTime();
    static bool inFixedTimeStep();
    static float timeScale();
    static void setTimeScale(float scale);
    // While held, game time stands still whatever the scale says, and the scale keeps what the
    // game set: something that stops the whole game from outside (a full-screen ad) holds it
    // rather than owning the scale, so nothing has to be put back afterwards.
    static bool held();
    static void setHeld(bool held);
    static std::uint64_t frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

// The numbers behind Time, owned by the Application.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    bool held = false;
    std::uint64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
    double startClock = 0.0;
    double lastClock = 0.0;
    bool started = false;
};

}  // namespace engine
