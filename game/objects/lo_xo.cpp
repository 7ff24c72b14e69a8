/*
 * Throws a player or bot that hits the spring and animates its two moving parts. A collision is
 * filtered by tag, then sounds the clip, leaves the throw to the base's launch and plays the
 * bounce. The top's resting height must be recorded before the first bounce, because each bounce
 * ends by returning to it.
 */
#include "game/objects/lo_xo.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/level/marker_support.hpp"
#include "game/objects/trap_sound.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

void LoXo::describe(engine::TypeBuilder<LoXo>& t) {
    t.field("loxoP1", &LoXo::loxoP1, "squashed on a bounce")
        .field("loxoP2", &LoXo::loxoP2, "lifted on a bounce")
        .field("startPosYLoxo2", &LoXo::startPosYLoxo2, "loxoP2's resting local y (its own)")
        .field("bounceSFX", &LoXo::bounceSFX, "clip played at each bounce")
        .method("PlayFXLoXo", &LoXo::PlayFXLoXo);
}

void LoXo::onCreate() {
    // With loxoP2 set, this replaces whatever the field held. Read during a bounce, it would take
    // a lifted height for the resting one.
    if (const engine::Transform* top = loxoP2.tryGet())
        startPosYLoxo2 = top->localPosition().y;
}

void LoXo::onCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Collider2D* other = collision.otherCollider;
    if (!other)
        return;
    // Bots ride the same spring: the jumper base launches a kit character moving itself by
    // its own controller, a body by an impulse.
    const bool player = TaggedToucher(*other, "Player") != nullptr;
    const bool bot = !player && TaggedToucher(*other, "Bot") != nullptr;
    if (!player && !bot)
        return;
    TrapSound::Play2D(bounceSFX, transform().position());
    // Only the log line depends on the result: the clip and the bounce play even when launch
    // returns false.
    if (launch(*other))
        engine::Log::debug("LoXo '{}': launches '{}'", gameObject()->name(),
                           other->gameObject()->name());
    PlayFXLoXo();
}

void LoXo::PlayFXLoXo() {
    if (engine::Transform* coil = loxoP1.tryGet()) {
        // Ends a bounce still running, so that its rebound doesn't fight the new squash over the
        // scale.
        tween::kill(*coil);
        tween::scaleY(*coil, kSquashedScaleY, kSquashSeconds).setEase(engine::Ease::OutQuad);
        // Waits out the squash, so the coil is back after 0.1 + 0.3 = 0.4 seconds.
        tween::scaleY(*coil, 1.0f, kReboundSeconds)
            .setDelay(kSquashSeconds)
            .setEase(engine::Ease::OutBounce);
    }
    if (engine::Transform* top = loxoP2.tryGet()) {
        tween::kill(*top);
        tween::moveLocalY(*top, kLiftedY, kSquashSeconds).setEase(engine::Ease::OutQuad);
        tween::moveLocalY(*top, startPosYLoxo2, kReboundSeconds)
            .setDelay(kSquashSeconds)
            .setEase(engine::Ease::OutBounce);
    }
}

}  // namespace game
