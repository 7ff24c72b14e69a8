/*
 * Handles the player's first touch of a checkpoint: the touch starts a routine that plays the
 * sound and turns the marker, and hands this object's transform to the level manager. The turn is
 * faked by squeezing the x scale to 0 and widening it again.
 */
#include "game/level/checkpoint.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "game/level/marker_support.hpp"
#include "game/level/stickman_level_manager.hpp"

namespace game {

namespace {

// Each frame closes the given share of what is left, so the turn eases out.
engine::Vector3 Toward(engine::Vector3 from, engine::Vector3 to, float share) {
    return from + (to - from) * share;
}

}  // namespace

void Checkpoint::describe(engine::TypeBuilder<Checkpoint>& t) {
    t.field("activeSprite", &Checkpoint::activeSprite, "sprite shown once reached")
        .field("isActive", &Checkpoint::isActive, "already reached: touches do nothing")
        .field("activateSFX", &Checkpoint::activateSFX, "clip played when reached");
}

void Checkpoint::onTriggerEnter2D(engine::Collider2D& other) {
    if (isActive || !TaggedToucher(other, "Player"))
        return;
    startRoutine(IEActivate());
    // Without a level manager the marker still turns and sounds.
    if (StickmanLevelManager* level = StickmanLevelManager::Instance().tryGet())
        level->currentCheckpoint = &transform();
}

engine::Routine Checkpoint::IEActivate() {
    // Set before the first wait, so touches during the turn cannot start it again.
    isActive = true;
    PlayMarkerSound(activateSFX, transform().position());

    const engine::Vector3 edgeOn{0.0f, 1.0f, 0.0f};
    const engine::Vector3 facing{1.0f, 1.0f, 0.0f};
    float elapsed = 0.0f;
    while (elapsed < kTurnSeconds) {
        elapsed += engine::Time::deltaTime();
        // The share grows to exactly 1, so the last step lands on the target. With frames of 0.025
        // seconds x goes 1, 0.75, 0.375, 0.094, 0.
        const float share = std::min(elapsed / kTurnSeconds, 1.0f);
        transform().setLocalScale(Toward(transform().localScale(), edgeOn, share));
        co_await engine::nextFrame();
    }
    // Swapped while the marker has no width, so the change of face is not seen.
    if (engine::SpriteRenderer* face = Face(); face && !activeSprite.empty())
        face->setSpriteName(activeSprite);
    elapsed = 0.0f;
    while (elapsed < kTurnSeconds) {
        elapsed += engine::Time::deltaTime();
        const float share = std::min(elapsed / kTurnSeconds, 1.0f);
        // Ends at a fixed scale of 1 by 1, whatever scale the marker had before.
        transform().setLocalScale(Toward(transform().localScale(), facing, share));
        co_await engine::nextFrame();
    }
}

engine::SpriteRenderer* Checkpoint::Face() const {
    return gameObject()->getComponentInChildren<engine::SpriteRenderer>();
}

}  // namespace game
