/*
 * Fills one StuckWatchdog::Frame at the end of each frame and logs the findings that come back as
 * errors. Scene loads, fades and button clicks can come at other points of a frame, so callbacks
 * only latch them in members, which sample() reads and clears. The level state is read straight
 * from the session, looked up afresh in each sample.
 */
#include "app/watchdog_sampler.hpp"

#include <unistd.h>

#include <fstream>
#include <utility>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/util/log.hpp"
#include "game/characters/player_controller.hpp"
#include "game/level/stickman_level_manager.hpp"
#include "game/level/stickman_manager.hpp"
#include "kit/fader/fade_events.hpp"

namespace app {
namespace {

// Resident memory from /proc/self/statm, in kB: all of it, and the part no file backs (the
// heap and stacks; the kernel drops file pages under pressure, so only this part shows growth).
// Both -1 where it cannot be read.
std::pair<long, long> residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    long shared = 0;
    if (!(statm >> size >> resident >> shared))
        return {-1, -1};
    // statm counts in pages. With 4096-byte pages kbPerPage is 4, so 5000 resident pages, 2000 of
    // them shared, give 20000 and 12000 kB.
    const long kbPerPage = sysconf(_SC_PAGESIZE) / 1024;
    return {resident * kbPerPage, (resident - shared) * kbPerPage};
}

}  // namespace

WatchdogSampler::WatchdogSampler(engine::Application& app, const engine::Input& input,
                                 bool timeFrames)
    : input_(input),
      timeFrames_(timeFrames),
      endHook_(app, engine::AppPhase::EndOfFrame, [this] { sample(); }),
      loadedHook_(app, engine::AppPhase::SceneLoaded, [this] { sceneLoaded_ = true; }) {
    // Every cover fade of the game ends in a scene load.
    fadeListener_ = kit::EventBus::listen<kit::FadeInEvent>([this](const kit::FadeInEvent& e) {
        fadeBegan_ = true;
        fadeSeconds_ = e.request.duration;
    });
}

WatchdogSampler::~WatchdogSampler() {
    kit::EventBus::stopListening<kit::FadeInEvent>(fadeListener_);
}

// The listeners hold the shared counter and not the sampler, so a late click still writes to live
// memory. sample() calls this only when the session differs from watched_, so that no click is
// counted twice.
void WatchdogSampler::watchButtons(game::StickmanManager& session) {
    watched_ = &session;
    for (const auto* button : {&session.btnClosePause, &session.btnClosePauseBlack}) {
        if (auto* b = button->tryGet())
            b->onClick().addListener([clicks = clicks_] { ++*clicks; });
    }
}

void WatchdogSampler::sample() {
    StuckWatchdog::Frame f;
    f.time = engine::Time::unscaledTime();
    const auto now = std::chrono::steady_clock::now();
    // The span runs from one sample to the next, so the first sample has no start and leaves
    // wallSeconds at -1.
    if (timeFrames_ && timed_)
        f.wallSeconds = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    timed_ = true;
    f.held = engine::Time::held();
    f.sceneLoaded = std::exchange(sceneLoaded_, false);
    f.fadeToScene = std::exchange(fadeBegan_, false);
    f.fadeSeconds = fadeSeconds_;

    game::StickmanManager* s = game::StickmanManager::Instance().tryGet();
    if (s && s->isActiveAndEnabled()) {
        if (watched_.tryGet() != s)
            watchButtons(*s);
        f.session = true;
        f.levelStarted = s->levelStarted;
        f.finished = s->levelFinished;
        f.paused = s->paused;
        f.waitToRevive = s->isWaitToRevive;
        f.timer = s->elapsedTime;
        // With no active session this is skipped, and the reset further down drops the clicks so
        // that a later session does not inherit them.
        f.resumeRequests =
            std::exchange(*clicks_, 0) + (input_.down(engine::Control::Pause) ? 1 : 0);
        if (game::StickmanLevelManager* level = game::StickmanLevelManager::Instance().tryGet()) {
            f.respawnDelay = level->RespawnDelay;
            if (game::PlayerController* p = level->playerController.tryGet())
                f.figureDead = p->dead;
        }
    }
    *clicks_ = 0;
    for (const std::string& finding : watchdog_.observe(f))
        engine::Log::error("{}", finding);

    // The tolerance accepts a sum of frame times that ends a hair below the mark. Marks advance
    // from themselves, so a late frame adds no drift.
    if (f.time + 1e-9 >= nextMemoryAt_) {
        const auto [resident, anonymous] = residentKilobytes();
        engine::Log::info("memory: {} kB resident, {} kB anonymous at {:.0f} s", resident,
                          anonymous, nextMemoryAt_);
        nextMemoryAt_ += 60.0;
    }
}

}  // namespace app
