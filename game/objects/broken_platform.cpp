/*
 * Runs a plank through trembling, falling apart and coming back. Both collision handlers filter
 * contacts through fromAbove and then call BreakPlatform, which shakes the pieces and leaves
 * Collapse to a tween's completion. Collapse hides the looks, switches off the colliders and
 * starts a second tween whose completion calls Return. The `shaking` flag spans all of this:
 * BreakPlatform raises it and only Return lowers it, so a chain that never reaches Return leaves
 * the plank unbreakable.
 */
#include "game/objects/broken_platform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/characters/player_controller.hpp"
#include "game/objects/trap_sound.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

void BrokenPlatform::describe(engine::TypeBuilder<BrokenPlatform>& t) {
    t.field("breakDelay", &BrokenPlatform::breakDelay, "seconds it trembles before it falls apart")
        .field("respawnDelay", &BrokenPlatform::respawnDelay,
               "seconds it stays gone before it grows back")
        .field("breakEffect", &BrokenPlatform::breakEffect, "burst played as it falls apart")
        .field("platformBreakingSound", &BrokenPlatform::platformBreakingSound,
               "clip played as the break starts")
        .field("platformExplodeSound", &BrokenPlatform::platformExplodeSound,
               "clip played as it falls apart")
        .field("platformAppearSound", &BrokenPlatform::platformAppearSound,
               "clip played as it comes back")
        .field("sprite", &BrokenPlatform::sprite, "its looks; the first child when not set")
        .method("BreakPlatform", &BrokenPlatform::BreakPlatform);
}

// A sprite set beforehand wins over the first child. With neither, the plank still breaks and
// returns, but nothing trembles or hides.
void BrokenPlatform::onFirstFrame() {
    if (!sprite && transform().childCount() > 0)
        sprite = transform().child(0);
}

// Reads the state from the looks' own active flag, which Collapse clears and Return sets, so there
// is no second flag to keep in step. Without looks the answer is false.
bool BrokenPlatform::collapsed() const {
    const engine::Transform* looks = sprite.tryGet();
    return looks && !looks->gameObject()->activeSelf();
}

bool BrokenPlatform::fromAbove(const engine::Collision2D& collision) const {
    if (!collision.transform || !collision.gameObject->compareTag("Player") ||
        collision.transform->position().y <= transform().position().y)
        return false;
    // The figure's middle may be higher than the plank's while it walks into the plank's end:
    // only a contact pressing down on the top counts. Normals point at this side.
    for (int i = 0; i < collision.pointCount; ++i) {
        // With kTopNormal at 0.5 the normal must lie within 60 degrees of straight down: a flat
        // landing gives y = -1 and counts, while a push against the plank's end gives y near 0 and
        // does not.
        if (collision.contact(i).normal.y < -kTopNormal)
            return true;
    }
    return false;
}

void BrokenPlatform::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (!shaking && fromAbove(collision))
        BreakPlatform();
}

// Enter comes once per touch, so a touch that began at the plank's end would otherwise never break
// it. This retests while the touch lasts, and asks besides that the player's own StandingOn names
// this object.
void BrokenPlatform::onCollisionStay2D(const engine::Collision2D& collision) {
    if (shaking || !fromAbove(collision))
        return;
    const auto* figure = collision.gameObject->getComponentInParent<PlayerController>();
    if (figure && figure->StandingOn.tryGet() == gameObject())
        BreakPlatform();
}

void BrokenPlatform::BreakPlatform() {
    if (shaking)
        return;
    // Raised before anything else, so further contacts during the tremble and the time away are
    // turned down. With the default delays it stays up for 0.5 + 2 = 2.5 s.
    shaking = true;
    TrapSound::Play3D(platformBreakingSound, transform().position(), kSoundDistance);
    engine::Transform* looks = sprite.tryGet();
    // The completion runs later, so it holds a Ref and looks the platform up again; if that is
    // gone by then, nothing happens.
    engine::Ref<BrokenPlatform> self(this);
    auto collapse = [self] {
        if (BrokenPlatform* me = self.tryGet())
            me->Collapse();
    };
    // The pieces tremble together; one clock, so the break sounds and ends once however many
    // pieces the looks have.
    tween::ShakeOptions tremble;
    tremble.vibrato = kVibrato;
    tremble.randomness = kRandomness;
    tremble.fadeOut = false;
    bool timed = false;
    for (int i = 0; looks && i < looks->childCount(); ++i) {
        auto shake =
            tween::shakeRotation(*looks->child(i), breakDelay, {0.0f, 0.0f, kTremble}, tremble);
        // Only the first piece's shake carries the completion. Giving it to each of three pieces
        // would run Collapse three times.
        if (!timed)
            shake.onComplete(collapse);
        timed = true;
    }
    // Without pieces there is no shake to wait on, so an empty tween, whose value nobody reads,
    // measures breakDelay instead.
    if (!timed)
        tween::to<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, breakDelay)
            .setLink(*this)
            .onComplete(collapse);
    engine::Log::debug("BrokenPlatform '{}': breaks", gameObject()->name());
}

void BrokenPlatform::Collapse() {
    TrapSound::Play3D(platformExplodeSound, transform().position(), kSoundDistance);
    if (engine::ParticleSystem* bits = breakEffect.tryGet()) {
        bits->transform().setPosition(transform().position());
        bits->play();
    }
    if (engine::Transform* looks = sprite.tryGet()) {
        looks->gameObject()->setActive(false);
        // The pieces stood still under their trembling; back upright for the return.
        for (int i = 0; i < looks->childCount(); ++i)
            looks->child(i)->setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
    // Only the looks are deactivated. This object stays active with its colliders off, so figures
    // drop through while the respawn clock linked to this component runs.
    for (engine::Collider2D* c : gameObject()->getComponents<engine::Collider2D>())
        c->setEnabled(false);
    if (transform().childCount() > 0)
        transform().child(0)->setEulerAngles({0.0f, 0.0f, 0.0f});
    engine::Ref<BrokenPlatform> self(this);
    tween::to<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, respawnDelay)
        .setLink(*this)
        .onComplete([self] {
            if (BrokenPlatform* me = self.tryGet())
                me->Return();
        });
}

void BrokenPlatform::Return() {
    TrapSound::Play3D(platformAppearSound, transform().position(), kSoundDistance);
    if (engine::Transform* looks = sprite.tryGet())
        looks->gameObject()->setActive(true);
    for (engine::Collider2D* c : gameObject()->getComponents<engine::Collider2D>())
        c->setEnabled(true);
    // From almost nothing: a collider of no size at all is no shape.
    transform().setLocalScale({kGrowFrom, kGrowFrom, 1.0f});
    tween::scale(transform(), 1.0f, kGrowSeconds);
    // Lowered as the growth starts, not when it ends, so a landing within the kGrowSeconds of
    // growing can already begin the next break.
    shaking = false;
}

}  // namespace game
