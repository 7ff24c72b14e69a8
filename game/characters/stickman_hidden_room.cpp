/*
 * Contacts of the player's figure with the trigger drive one tween on the cover's alpha, to 0 on
 * entering and to 1 on leaving. The handle keeps the fade under way, and each new fade replaces
 * it.
 */
#include "game/characters/stickman_hidden_room.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

namespace {

// The figure's colliders may sit on children of its body.
bool IsPlayer(engine::Collider2D& other) {
    if (other.gameObject() && other.gameObject()->compareTag(StickmanHiddenRoom::kPlayerTag))
        return true;
    const engine::Rigidbody2D* body = other.attachedRigidbody();
    return body && body->gameObject() &&
           body->gameObject()->compareTag(StickmanHiddenRoom::kPlayerTag);
}

}  // namespace

void StickmanHiddenRoom::describe(engine::TypeBuilder<StickmanHiddenRoom>& t) {
    t.field("spriteShapeRenderer", &StickmanHiddenRoom::spriteShapeRenderer,
            "the cover that hides the room");
}

void StickmanHiddenRoom::onTriggerEnter2D(engine::Collider2D& other) {
    if (IsPlayer(other))
        Fade(0.0f);
}

void StickmanHiddenRoom::onTriggerExit2D(engine::Collider2D& other) {
    if (IsPlayer(other))
        Fade(1.0f);
}

void StickmanHiddenRoom::Fade(float alpha) {
    // The old fade has to end first, or two tweens would pull the same alpha toward different
    // values.
    tweener.kill();
    engine::SpriteRenderer* cover = spriteShapeRenderer.tryGet();
    if (!cover)
        return;
    // The callback runs later, when the cover may be gone, so it captures a checked reference
    // instead of the raw pointer.
    engine::Ref<engine::SpriteRenderer> ref(cover);
    // The duration is fixed: a fade turned round at alpha 0.5 still takes the full kFadeSeconds.
    // On completion the exact target alpha is written.
    tweener = tween::fade(*cover, alpha, kFadeSeconds).onComplete([ref, alpha] {
        if (engine::SpriteRenderer* c = ref.tryGet())
            c->setColor(c->color().withAlpha(alpha));
    });
}

}  // namespace game
