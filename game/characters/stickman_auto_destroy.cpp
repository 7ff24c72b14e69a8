/*
 * Schedules the removal of its own object once, on the first frame, so changing timeToDestroy
 * later does not move the moment it goes.
 */
#include "game/characters/stickman_auto_destroy.hpp"

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

void StickmanAutoDestroy::describe(engine::TypeBuilder<StickmanAutoDestroy>& t) {
    t.field("timeToDestroy", &StickmanAutoDestroy::timeToDestroy,
            "seconds from the first frame until the object goes");
}

void StickmanAutoDestroy::onFirstFrame() {
    engine::GameObject::destroy(gameObject(), timeToDestroy);
}

}  // namespace game
