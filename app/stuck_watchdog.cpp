#include "app/stuck_watchdog.hpp"

#include <fmt/format.h>

namespace app {

void StuckWatchdog::report(std::vector<std::string>& out, double time, const std::string& what) {
    ++findings_;
    out.push_back(fmt::format("stuck: {:.2f} s: {}", time, what));
}

std::vector<std::string> StuckWatchdog::observe(const Frame& f) {
    std::vector<std::string> out;
    const double dt = first_ ? 0.0 : f.time - lastTime_;
    const bool wasPaused = !first_ && lastPaused_;
    first_ = false;
    lastTime_ = f.time;
    lastPaused_ = f.session && f.paused;

    if (f.sceneLoaded) {
        // A new scene starts every watch afresh.
        leaving_ = false;
        timerWatched_ = false;
        deathWatched_ = false;
        resumeWatched_ = false;
    }
    if (f.fadeToScene) {
        leaving_ = true;
        fadeReported_ = false;
        fadeSince_ = f.time;
        fadeWaited_ = 0.0;
        fadeLength_ = f.fadeSeconds;
    } else if (leaving_ && !f.held) {
        fadeWaited_ += dt;
    }
    if (leaving_ && !fadeReported_ && fadeWaited_ > fadeLength_ + limits_.fadeBeyondLength) {
        fadeReported_ = true;
        report(out, f.time,
               fmt::format("a screen fade began at {:.2f} s and no scene has loaded {:.1f} s "
                           "later",
                           fadeSince_, f.time - fadeSince_));
    }

    if (f.wallSeconds > limits_.frameWall)
        report(out, f.time, fmt::format("a frame took {:.2f} s of wall time", f.wallSeconds));

    if (!f.session) {
        timerWatched_ = deathWatched_ = resumeWatched_ = false;
        return out;
    }

    const bool inPlay =
        f.levelStarted && !f.finished && !f.paused && !f.waitToRevive && !f.held && !leaving_;
    if (!inPlay) {
        timerWatched_ = false;
    } else if (!timerWatched_ || f.timer != timerValue_) {
        timerWatched_ = true;
        timerReported_ = false;
        timerValue_ = f.timer;
        timerSince_ = f.time;
    } else if (!timerReported_ && f.time - timerSince_ >= limits_.frozenTimer) {
        timerReported_ = true;
        report(out, f.time,
               fmt::format("the level timer stood at {:.2f} s for {:.1f} s while the level was "
                           "in play (not paused, not won, no ad)",
                           f.timer, f.time - timerSince_));
    }

    // A death ends in a respawn, in the revive offer or in leaving the scene. Only time the game
    // can go on in counts: a pause or an ad stops the respawn's wait with good reason.
    if (!f.figureDead) {
        deathWatched_ = false;
    } else {
        if (!deathWatched_) {
            deathWatched_ = true;
            deathReported_ = false;
            deathSince_ = f.time;
            deathWaited_ = 0.0;
        } else if (f.waitToRevive) {
            // The offer answers the death; a revive must then bring the figure back at once.
            deathWaited_ = 0.0;
        } else if (!f.paused && !f.held && !leaving_) {
            deathWaited_ += dt;
        }
        if (!deathReported_ && deathWaited_ > f.respawnDelay + limits_.deathBeyondRespawn) {
            deathReported_ = true;
            report(out, f.time,
                   fmt::format("the figure died at {:.2f} s and has neither respawned, nor been "
                               "offered a revive, nor left the level {:.1f} s of play later",
                               deathSince_, deathWaited_));
        }
    }

    // The game toggles the pause on each request; an odd number asked while paused must resume
    // it, unless the revive offer, an ad or leaving the scene stands in the way.
    if (wasPaused && f.resumeRequests % 2 == 1 && !f.held && !f.waitToRevive && !leaving_) {
        resumeWatched_ = true;
        resumeSince_ = f.time;
    }
    if (resumeWatched_) {
        if (!f.paused || f.waitToRevive || leaving_ || f.held) {
            resumeWatched_ = false;
        } else if (f.time - resumeSince_ >= limits_.resume) {
            resumeWatched_ = false;
            report(
                out, f.time,
                fmt::format("a resume asked for at {:.2f} s left the game paused", resumeSince_));
        }
    }
    return out;
}

}  // namespace app
