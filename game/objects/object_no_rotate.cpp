/*
 * Sets the object's rotation back to zero late in each frame, after whatever turned it.
 */
#include "game/objects/object_no_rotate.hpp"

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

void ObjectNoRotate::describe(engine::TypeBuilder<ObjectNoRotate>& /*t*/) {}

void ObjectNoRotate::onLateUpdate() {
    transform().setEulerAngles({0.0f, 0.0f, 0.0f});
}

}  // namespace game
