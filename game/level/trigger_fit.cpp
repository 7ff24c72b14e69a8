/*
 * Places an object inside its parent's box collider and resizes what it draws or collides with to
 * match. Fit reads the parent's box first, then turns its size into the object's own units, and
 * each part takes the new length only on the filled axes. Sizes come from the parent's box and not
 * from earlier results, so a repeated call with the same box changes nothing more.
 */
#include "game/level/trigger_fit.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

namespace {

// A length in the box's space as this object's own, whatever its scale.
float Unscaled(float length, float scale) {
    // A length of 6 at scale 2 or -2 gives 3; a scale near zero returns the length as it is, which
    // avoids dividing by zero.
    return std::fabs(scale) > 1e-6f ? length / std::fabs(scale) : length;
}

}  // namespace

void TriggerFit::describe(engine::TypeBuilder<TriggerFit>& t) {
    t.field("anchor", &TriggerFit::anchor, "place in the parent's box, -0.5..0.5 from its centre")
        .field("fillWidth", &TriggerFit::fillWidth, "stretch to the box's width")
        .field("fillHeight", &TriggerFit::fillHeight, "stretch to the box's height");
}

void TriggerFit::Fit() {
    engine::GameObject* parent = gameObject()->parent();
    const auto* box = parent ? parent->getComponent<engine::BoxCollider2D>() : nullptr;
    if (!box)
        return;
    const engine::Vector2 size = box->size();
    engine::Transform& me = transform();
    const engine::Vector2 at = box->offset() + engine::Vector2::scale(anchor, size);
    // Position is in the parent's space, so the object's own scale plays no part: anchor (0, 0.5)
    // in a centred 4 by 2 box gives (0, 1). Depth is kept.
    me.setLocalPosition({at.x, at.y, me.localPosition().z});

    const engine::Vector3 scale = me.localScale();
    const float width = Unscaled(size.x, scale.x);
    const float height = Unscaled(size.y, scale.y);
    auto stretch = [&](engine::Vector2 current) {
        return engine::Vector2{fillWidth ? width : current.x, fillHeight ? height : current.y};
    };

    for (engine::SpriteRenderer* sprite : gameObject()->getComponents<engine::SpriteRenderer>()) {
        if (sprite->drawMode() != engine::SpriteRenderer::DrawMode::Simple)
            sprite->setSize(stretch(sprite->size()));
    }
    if (auto* line = gameObject()->getComponent<engine::LineRenderer>(); line && fillWidth) {
        line->setUseWorldSpace(false);
        // The points are local, hence the switch away from world space: width 3 runs from -1.5 to
        // 1.5.
        line->setPositions({{-width * 0.5f, 0.0f, 0.0f}, {width * 0.5f, 0.0f, 0.0f}});
    }
    for (auto* particles : gameObject()->getComponents<engine::ParticleSystem>()) {
        const engine::Vector2 area =
            stretch({particles->shape.boxSize.x, particles->shape.boxSize.y});
        particles->shape.boxSize = {area.x, area.y, particles->shape.boxSize.z};
        // An edge emitter takes its length from the radius, which is half the width.
        if (particles->shape.type == engine::ParticleShape::Edge && fillWidth)
            particles->shape.radius = width * 0.5f;
    }
    if (auto* solid = gameObject()->getComponent<engine::BoxCollider2D>())
        solid->setSize(stretch(solid->size()));
}

}  // namespace game
