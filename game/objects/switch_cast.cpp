/*
 * Over() finds what is on a detection area, WalkerOf() turns that hit into a walker, and the
 * walker's speed() tells how it is moving.
 */
#include "game/objects/switch_cast.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_controller.hpp"
#include "kit/characters/character_horizontal_movement.hpp"
#include "kit/debug/debug_casts.hpp"

namespace game {

float SwitchCast::Walker::speed() const {
    // An empty walker also reads 0, so callers need not tell "nobody there" from "standing still".
    if (!controller || !movement || !controller->grounded())
        return 0.0f;
    return movement->normalizedHorizontalSpeed();
}

engine::RaycastHit2D SwitchCast::Over(const engine::BoxCollider2D& area, std::uint32_t mask) {
    const engine::Bounds b = area.bounds();
    const engine::Vector3 up = area.transform().up();
    // The bounds are already axis-aligned, so the box is cast with angle 0; only the direction
    // follows the area's tilt. Bounds 2 wide and 0.5 high are swept 0.5 along it.
    return kit::DebugCasts::boxCast(b.center.xy(), b.size().xy(), 0.0f, up.xy(), b.size().y, mask,
                                    engine::Color::white());
}

SwitchCast::Walker SwitchCast::WalkerOf(const engine::RaycastHit2D& hit) {
    Walker w;
    const engine::GameObject* o = hit.gameObject();
    // The search includes parents because the collider that was hit may sit below the character's
    // own object.
    const kit::Character* c = o ? o->getComponentInParent<kit::Character>() : nullptr;
    if (!c)
        return w;
    w.controller = c->controller();
    w.movement = c->findAbility<kit::CharacterHorizontalMovement>();
    return w;
}

}  // namespace game
