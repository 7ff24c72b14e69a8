#pragma once

#include <string>
#include <vector>

namespace app {

// Judges, frame by frame, whether the game has got stuck somewhere a player cannot get out of:
// the level timer standing still while the level is in play, a death that never ends, a cover
// fade that never ends in a scene load, a resume that leaves the game paused, and a frame that
// takes too long. Each finding is one line; the same state is reported once until it clears.
//
// "In play" is what the timer counts: a level session whose figure has moved (the timer starts
// there), not won, not paused (the pause screen and the revive offer both pause), game time not
// held by a full-screen ad, and not leaving the scene under a fade.
class StuckWatchdog {
public:
    // What the game was at the end of one frame.
    struct Frame {
        double time = 0.0;          // real seconds since the run started
        double wallSeconds = -1.0;  // wall time the frame took; below 0 when not measured
        bool held = false;          // game time held (a full-screen ad covers the game)
        bool sceneLoaded = false;   // a scene loaded since the frame before
        bool fadeToScene = false;   // a cover fade that is to end in a scene load began
        double fadeSeconds = 0.0;   // that fade's length

        bool session = false;  // a level session runs in the scene
        bool levelStarted = false;
        bool finished = false;
        bool paused = false;
        bool waitToRevive = false;
        double timer = 0.0;
        bool figureDead = false;
        double respawnDelay = 2.0;
        // Resumes asked for this frame: the pause control, the pause screen's close buttons.
        // Two in one frame cancel out, as the game toggles on each.
        int resumeRequests = 0;
    };

    // Real seconds each state may last before it counts as stuck.
    struct Limits {
        double frozenTimer = 1.0;
        double deathBeyondRespawn = 2.0;
        double fadeBeyondLength = 2.0;
        double resume = 0.5;
        double frameWall = 1.0;
    };

    StuckWatchdog() = default;
    explicit StuckWatchdog(Limits limits) : limits_(limits) {}

    // The findings of this frame, each "stuck: <time> s: <what>".
    std::vector<std::string> observe(const Frame& frame);
    int findingCount() const { return findings_; }

private:
    void report(std::vector<std::string>& out, double time, const std::string& what);

    Limits limits_;
    int findings_ = 0;
    bool first_ = true;
    double lastTime_ = 0.0;
    bool lastPaused_ = false;
    bool leaving_ = false;

    bool timerWatched_ = false;
    bool timerReported_ = false;
    double timerValue_ = 0.0;
    double timerSince_ = 0.0;

    bool deathWatched_ = false;
    bool deathReported_ = false;
    double deathSince_ = 0.0;
    double deathWaited_ = 0.0;

    bool fadeReported_ = false;
    double fadeSince_ = 0.0;
    double fadeWaited_ = 0.0;
    double fadeLength_ = 0.0;

    bool resumeWatched_ = false;
    double resumeSince_ = 0.0;
};

}  // namespace app
