/*
 * Applies the frame rate on the first frame and takes a snapshot of both life counters, which
 * ResetLives later restores.
 */
#include "game/level/stickman_game_manager.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

void StickmanGameManager::describe(engine::TypeBuilder<StickmanGameManager>& t) {
    t.field("TargetFrameRate", &StickmanGameManager::TargetFrameRate, "frames per second")
        .field("MaximumLives", &StickmanGameManager::MaximumLives)
        .field("CurrentLives", &StickmanGameManager::CurrentLives)
        .method("LoseLife", &StickmanGameManager::LoseLife)
        .method("GainLives", &StickmanGameManager::GainLives)
        .method("ResetLives", &StickmanGameManager::ResetLives);
}

void StickmanGameManager::onFirstFrame() {
    engine::Time::setTargetFrameRate(TargetFrameRate);
    _initialMaximumLives = MaximumLives;
    _initialCurrentLives = CurrentLives;
}

void StickmanGameManager::LoseLife() {
    CurrentLives = std::max(CurrentLives - 1, 0);
}

// Capped at the maximum: with 2 lives of 3, gaining 5 leaves 3.
void StickmanGameManager::GainLives(int lives) {
    CurrentLives = std::min(CurrentLives + lives, MaximumLives);
}

// Raises the cap itself, by the same amount as the current count when increaseCurrent is set, so
// it needs no clamp.
void StickmanGameManager::AddLives(int lives, bool increaseCurrent) {
    MaximumLives += lives;
    if (increaseCurrent)
        CurrentLives += lives;
}

// Relies on the snapshot from onFirstFrame; earlier calls would set both counters to zero.
void StickmanGameManager::ResetLives() {
    MaximumLives = _initialMaximumLives;
    CurrentLives = _initialCurrentLives;
}

}  // namespace game
