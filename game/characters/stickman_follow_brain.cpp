#include "game/characters/stickman_follow_brain.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/stickman_swap.hpp"
#include "kit/characters/character.hpp"

namespace game {

namespace {

// The figure the player steers, other than `self`.
const kit::Character* Leader(const kit::Character* self) {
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
               "how much higher the leader is before it jumps after it, units");
}

void StickmanFollowBrain::think() {
    auto* figure = getComponent<PlayerController>();
    if (!figure)
        return;
    const kit::Character* leader = Leader(getComponent<kit::Character>());
    if (!leader) {
        figure->SetHorizontalInput(0);
        return;
    }
    const engine::Vector3 here = transform().position();
    const engine::Vector3 there = leader->transform().position();
    const float dx = there.x - here.x;
    const int direction = std::abs(dx) <= followDistance ? 0 : (dx > 0.0f ? 1 : -1);
    figure->SetHorizontalInput(direction);
    const bool blocked = direction != 0 && figure->wallAhead();
    const bool below = there.y - here.y > jumpHeight && std::abs(dx) <= followDistance * 2.0f;
    if (blocked || below)
        figure->SetJump();
}

}  // namespace game
