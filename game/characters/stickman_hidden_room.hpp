#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/contact_listener2d.hpp"
#include "packages/tween/tween_handle.hpp"

namespace engine {
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A room behind a cover: the cover fades out while the player's figure is inside the room's
// trigger and back in once it leaves. Leaving halfway turns the fade round from where it was.
class StickmanHiddenRoom : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr const char* kPlayerTag = "Player";

    static void describe(engine::TypeBuilder<StickmanHiddenRoom>& t);

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;

    // Kills the fade under way and fades the cover from its alpha now to `alpha`.
    void Fade(float alpha);

    engine::Ref<engine::SpriteRenderer> spriteShapeRenderer;
    tween::TweenHandle tweener;
};

}  // namespace game
