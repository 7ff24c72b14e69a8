/*
 * Turns the leader's position into a walk direction, and sometimes a jump, for the
 * PlayerController on the same object. The leader is looked up again on each think(), so a change
 * of the steered figure is picked up by the next one. The direction is settled first because the
 * wall and gap tests depend on it; the jump comes last and only from the ground.
 */
#include "game/characters/stickman_follow_brain.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/types/type_builder.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/stickman_swap.hpp"
#include "kit/characters/character.hpp"

namespace game {

namespace {

// The figure the player steers, other than `self`.
const kit::Character* Leader(const kit::Character* self) {
    // The first match wins. The result is null when no other figure is current, as when the player
    // steers `self`.
    for (const StickmanSwap* s : engine::GameObject::findObjectsOfType<StickmanSwap>()) {
        const kit::Character* c = s->character();
        if (c && c != self && s->isCurrentCharacter())
            return c;
    }
    return nullptr;
}

}  // namespace

void StickmanFollowBrain::describe(engine::TypeBuilder<StickmanFollowBrain>& t) {
    t.field("followDistance", &StickmanFollowBrain::followDistance,
            "how near it stays behind the leader, units")
        .field("jumpHeight", &StickmanFollowBrain::jumpHeight,
               "how much higher the leader is before it jumps after it, units")
        .field("gapLookAhead", &StickmanFollowBrain::gapLookAhead,
               "how far ahead it looks for a hole to jump, units");
}

void StickmanFollowBrain::think() {
    auto* figure = getComponent<PlayerController>();
    if (!figure)
        return;
    const kit::Character* leader = Leader(getComponent<kit::Character>());
    if (!leader) {
        // Clears a direction that an earlier think() may have set.
        figure->SetHorizontalInput(0);
        return;
    }
    const engine::Vector3 here = transform().position();
    const engine::Vector3 there = leader->transform().position();
    const float dx = there.x - here.x;
    // With followDistance 1.5, a dx of 2 gives 1, -2 gives -1, and exactly 1.5 gives 0.
    const int direction = std::abs(dx) <= followDistance ? 0 : (dx > 0.0f ? 1 : -1);
    figure->SetHorizontalInput(direction);
    const bool blocked = direction != 0 && figure->wallAhead();
    // Up to where the leader stands, not after it into the air.
    const auto* standing = leader->getComponent<PlayerController>();
    // True when this figure is the lower one. With the defaults, a leader 1.3 higher and 2.5 to
    // the side is worth a jump; one 4 to the side is not, being past 3.
    const bool below = standing && standing->grounded && !standing->jumped &&
                       there.y - here.y > jumpHeight && std::abs(dx) <= followDistance * 2.0f;
    // One jump at a time: the figure counts as grounded for a moment after taking off.
    if (!figure->grounded || figure->jumped)
        return;
    // The gap test casts a ray, so it comes last and runs only while walking.
    if (blocked || below || (direction != 0 && GapAhead(*figure, direction)))
        figure->SetJump();
}

bool StickmanFollowBrain::GapAhead(const PlayerController& figure, int direction) const {
    const engine::Vector3 here = figure.transform().position();
    const engine::Vector2 from{here.x + static_cast<float>(direction) * gapLookAhead, here.y};
    for (const engine::RaycastHit2D& hit : engine::Physics2D::raycastAll(
             from, {0.0f, -1.0f}, figure.groundedCastLength + jumpHeight, figure.groundMask())) {
        if (hit.collider && !hit.collider->isTrigger())
            return false;
    }
    return true;
}

}  // namespace game
