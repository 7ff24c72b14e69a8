/*
 * Adds pinching, scraping and riding to the kit's push, all from one update. A pinched block turns
 * static and silent and skips the rest. Otherwise the body is made dynamic, the kit's push runs,
 * the sound follows the pusher and the ride sets the velocity. The order matters: the sound asks
 * for the pusher after the kit's update, and the ride's velocity is written last so that it
 * replaces what the body had.
 */
#include "game/characters/stickman_pushable.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_controller.hpp"
#include "kit/characters/character_horizontal_movement.hpp"
#include "kit/sound/sound_manager.hpp"

namespace game {

void StickmanPushable::describe(engine::TypeBuilder<StickmanPushable>& t) {
    t.field("soundFX", &StickmanPushable::soundFX, "loops while the block is pushed");
}

void StickmanPushable::onFirstFrame() {
    // References already filled in are kept; the object's own components only fill the gaps.
    if (!rigidbody2D)
        rigidbody2D = getComponent<engine::Rigidbody2D>();
    if (!collider2D)
        collider2D = getComponent<engine::BoxCollider2D>();
}

void StickmanPushable::onDisable() {
    StopSound();
}

void StickmanPushable::onUpdate() {
    engine::Rigidbody2D* body = rigidbody2D.tryGet();
    // Before the kit's push: a pinched block must not move this frame either.
    pinched_ = PinchTest();
    if (pinched_) {
        if (body)
            body->setBodyType(engine::RigidbodyType2D::Static);
        StopSound();
        return;
    }
    // Undoes the static type left by a pinch, before the kit pushes again. It is written only when
    // it differs.
    if (body && body->bodyType() != engine::RigidbodyType2D::Dynamic)
        body->setBodyType(engine::RigidbodyType2D::Dynamic);
    kit::Pushable::onUpdate();
    UpdateSound();
    RideTest();
}

void StickmanPushable::UpdateSound() {
    if (!pusher()) {
        StopSound();
        return;
    }
    // One loop per push, however long it lasts.
    if (audioSource)
        return;
    kit::SoundManager* sounds = kit::SoundManager::instance();
    if (!sounds || soundFX.empty())
        return;
    // If the clip does not load, audioSource stays empty and the next update of the push tries
    // again.
    if (const auto* clip = engine::Resources::load<engine::AudioClip>(soundFX))
        audioSource = sounds->playSound3D(clip, transform().position(), kSoundDistance, true, 1.0f);
}

// Cheap to call on each update, since it returns at once with no loop held. The reference is
// emptied even without a sound manager, so the next push can start a new loop.
void StickmanPushable::StopSound() {
    if (!audioSource)
        return;
    if (kit::SoundManager* sounds = kit::SoundManager::instance())
        sounds->stopLoopingSound(audioSource);
    audioSource.reset();
}

// Casts one short ray outward from each side, at groundedRayOffset() from the bottom. A block from
// x 2 to 3 is pinched when something on the pusher layers is met both between 1.85 and 2 and
// between 3 and 3.15. One side alone is an ordinary push.
bool StickmanPushable::PinchTest() {
    const engine::BoxCollider2D* box = collider2D.tryGet();
    if (!box)
        return false;
    const engine::Bounds b = box->bounds();
    const float y = b.min().y + groundedRayOffset();
    const std::uint32_t mask = pusherMask();
    auto touched = [&](engine::Vector2 from, engine::Vector2 direction) {
        for (const auto& hit : engine::Physics2D::raycastAll(from, direction, kPinchRay, mask)) {
            // The rays start on the block's own edge, so its own collider has to be left out.
            if (hit.collider && hit.collider != box && !hit.collider->isTrigger())
                return true;
        }
        return false;
    };
    return touched({b.min().x, y}, {-1.0f, 0.0f}) && touched({b.max().x, y}, {1.0f, 0.0f});
}

// Finds a player figure on top by sweeping a box upward from the block, then turns that figure's
// walk into the block's velocity.
void StickmanPushable::RideTest() {
    engine::Rigidbody2D* body = rigidbody2D.tryGet();
    const engine::BoxCollider2D* box = collider2D.tryGet();
    if (!body || !box)
        return;
    const engine::Bounds b = box->bounds();
    // A little narrower than the block, so a figure pressed against its side is not on top.
    const engine::Vector2 size{std::max(0.01f, b.size().x - 2.0f * kRiderInset), b.size().y};
    const kit::Character* rider = nullptr;
    for (const auto& hit : engine::Physics2D::boxCastAll(b.center.xy(), size, 0.0f, {0.0f, 1.0f},
                                                         size.y, pusherMask())) {
        if (!hit.collider || hit.collider == box || hit.collider->isTrigger())
            continue;
        const auto* c = hit.collider->gameObject()->getComponentInParent<kit::Character>();
        // The sweep can also meet figures beside or level with the block; only one whose position
        // is above the top edge rides it. Figures not of the Player type never drive it.
        if (c && c->characterType() == kit::CharacterType::Player &&
            c->transform().position().y > b.max().y) {
            rider = c;
            break;
        }
    }
    // The kit moves the block itself; its body only carries the ride, so with no rider it is
    // held still rather than left to drift on a contact's push.
    float v = 0.0f;
    if (rider) {
        const kit::CharacterController* ctl = rider->controller();
        const auto* move = rider->findAbility<kit::CharacterHorizontalMovement>();
        // The negative factor turns the motion round: a normalised speed of 1 gives -4.5, and -0.5
        // gives 2.25. Without side contact the figure just walks along the top.
        if (ctl && move && ctl->grounded() && ctl->collidingSideways())
            v = move->normalizedHorizontalSpeed() * kRideSpeed;
    }
    // Written on each unpinched update that gets this far, so the slide ends as soon as one of its
    // conditions fails.
    body->setVelocity({v, 0.0f});
}

}  // namespace game
