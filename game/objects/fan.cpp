/*
 * Fits the fan's three particle systems to the wind collider, so the looks follow from its size
 * and offset. The first system is moved and stretched to cover the area, while the two streak
 * systems only have their lifetimes scaled by its height. Each system is optional, but without the
 * collider nothing changes.
 */
#include "game/objects/fan.hpp"

#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

void Fan::describe(engine::TypeBuilder<Fan>& t) {
    t.field("boxCollider2D", &Fan::boxCollider2D, "the wind area")
        .field("particleSystem1", &Fan::particleSystem1, "fills the area")
        .field("particleSystem2", &Fan::particleSystem2, "short streaks")
        .field("particleSystem3", &Fan::particleSystem3, "long streaks")
        .method("SetSize", &Fan::SetSize);
}

void Fan::SetSize() {
    const engine::BoxCollider2D* area = boxCollider2D.tryGet();
    if (!area)
        return;
    const engine::Vector2 offset = area->offset();
    const engine::Vector2 size = area->size();
    if (engine::ParticleSystem* fill = particleSystem1.tryGet()) {
        // The fill keeps its own z, and with it its depth in the scene.
        const engine::Vector3 at = fill->transform().localPosition();
        fill->transform().setLocalPosition({offset.x, offset.y, at.z});
        fill->main.startSize3D = true;
        fill->main.startSizeX = size.x;
        fill->main.startSizeY = size.y;
        fill->main.startSizeZ = 1.0f;
    }
    // A wind area 27 high gives k = 2, so short streaks live 0.8 to 1.3 seconds and long ones 3 to
    // 6.
    const float k = size.y / kReferenceHeight;
    if (engine::ParticleSystem* p = particleSystem2.tryGet())
        p->main.startLifetime = engine::MinMaxCurve::between(0.4f * k, 0.65f * k);
    if (engine::ParticleSystem* p = particleSystem3.tryGet())
        p->main.startLifetime = engine::MinMaxCurve::between(1.5f * k, 3.0f * k);
}

}  // namespace game
