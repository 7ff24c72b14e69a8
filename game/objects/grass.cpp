/*
 * Plays the sway animation on a child's skeleton when the player enters the trigger.
 */
#include "game/objects/grass.hpp"

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/level/marker_support.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"

namespace game {

void Grass::describe(engine::TypeBuilder<Grass>& /*t*/) {}

void Grass::onTriggerEnter2D(engine::Collider2D& other) {
    if (!TaggedToucher(other, "Player"))
        return;
    // Only direct children are searched, and the first with a skeleton ends the search, so further
    // skeletons stay still. With none, the touch does nothing.
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject* child = transform().child(i)->gameObject();
        if (auto* skeleton = child->getComponent<skeleton::SkeletonRenderer>()) {
            skeleton->setAnimation(0, "impact", false);
            engine::Log::debug("Grass '{}': sways", gameObject()->name());
            return;
        }
    }
}

}  // namespace game
