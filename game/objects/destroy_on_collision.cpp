/*
 * Reacts to a solid hit or to water by playing a burst, hiding the parent object and sounding a
 * clip, all in Break. Any solid collision counts, whatever was hit, while a trigger counts only
 * when TaggedToucher accepts it for Water.
 */
#include "game/objects/destroy_on_collision.hpp"

#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/types/type_builder.hpp"
#include "game/level/marker_support.hpp"
#include "game/objects/trap_sound.hpp"

namespace game {

void DestroyOnCollision::describe(engine::TypeBuilder<DestroyOnCollision>& t) {
    t.field("breakEffect", &DestroyOnCollision::breakEffect, "burst where it broke")
        .field("breaksound", &DestroyOnCollision::breaksound,
               "clip played as it breaks; may be empty");
}

void DestroyOnCollision::onCollisionEnter2D(const engine::Collision2D&) {
    Break();
}

void DestroyOnCollision::onTriggerEnter2D(engine::Collider2D& other) {
    if (TaggedToucher(other, "Water"))
        Break();
}

void DestroyOnCollision::Break() {
    if (engine::ParticleSystem* effect = breakEffect.tryGet()) {
        // Without a collider the burst plays wherever the effect already stands.
        if (const auto* collider = gameObject()->getComponent<engine::Collider2D>())
            effect->transform().setPosition(collider->bounds().min());
        effect->play();
    }
    // The parent is deactivated, not destroyed, so it can be activated again. An object without a
    // parent stays visible but still bursts and sounds.
    if (engine::GameObject* parent = gameObject()->parent())
        parent->setActive(false);
    if (!breaksound.empty())
        TrapSound::Play2D(breaksound, transform().position());
}

}  // namespace game
