/*
 * Runs the win from a single trigger callback: one touch by an object tagged Player turns the
 * flag, sets the pose, tells the session and starts the sounds, in that order. The finished flag
 * is the state that guards it. Only the confetti outlasts the call, as a routine that sleeps
 * between bursts. A reference left unset skips its own step and leaves the rest of the win
 * standing.
 */
#include "game/level/finish.hpp"

#include "engine/core/time.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/types/type_builder.hpp"
#include "game/characters/player_controller.hpp"
#include "game/data/config.hpp"
#include "game/level/marker_support.hpp"
#include "game/level/stickman_manager.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

void Finish::describe(engine::TypeBuilder<Finish>& t) {
    t.field("flagPole", &Finish::flagPole, "swings upright when the level is won")
        .field("confetti", &Finish::confetti, "three systems, played 0.3 s apart")
        .field("finished", &Finish::finished, "already won: touches do nothing")
        .field("victorySFX", &Finish::victorySFX)
        .field("flagSFX", &Finish::flagSFX)
        .field("celebrationSFXs", &Finish::celebrationSFXs, "one of them plays, at half volume");
}

void Finish::onTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* player = TaggedToucher(other, "Player");
    if (!player || finished)
        return;
    if (engine::GameObject* pole = flagPole.tryGet())
        tween::rotate(pole->transform(), {0.0f, 0.0f, 0.0f}, kFlagSeconds)
            .setEase(engine::Ease::OutBack);
    // Set before the controller and the session are told, so any later touch stops at the guard
    // above.
    finished = true;
    if (auto* controller = player->getComponentInChildren<PlayerController>())
        controller->SetWin(Config::EasyRandom(0, kWinPoses));
    if (StickmanManager* session = StickmanManager::Instance().tryGet())
        session->LevelEndWin();

    const engine::Vector3 here = transform().position();
    PlayMarkerSound(victorySFX, here);
    PlayMarkerSound(flagSFX, here);
    if (!celebrationSFXs.empty()) {
        // The pick is used directly as an index, so this relies on EasyRandom leaving out its
        // upper bound: with one entry, the range 0 to 1 has to give 0. An empty list never gets
        // here.
        const int pick = Config::EasyRandom(0, static_cast<int>(celebrationSFXs.size()));
        PlayMarkerSound(celebrationSFXs[static_cast<std::size_t>(pick)], here, kCelebrationVolume);
    }
    startRoutine(IEConfetti());
}

engine::Routine Finish::IEConfetti() {
    // Timed from the win, so a late frame does not push the later bursts back.
    const double start = engine::Time::time();
    for (std::size_t i = 0; i < confetti.size(); ++i) {
        // Burst i is due at start + 0.3 * i, so three systems fire at 0, 0.3 and 0.6 s. If the
        // second wakes late at 0.35, the third waits 0.25. An unset entry still takes up its slot.
        if (i > 0)
            co_await engine::waitSeconds(start + kConfettiGap * static_cast<double>(i) -
                                         engine::Time::time());
        if (engine::ParticleSystem* burst = confetti[i].tryGet())
            burst->play();
    }
}

}  // namespace game
