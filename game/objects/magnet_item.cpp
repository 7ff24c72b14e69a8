/*
 * Picking this item asks the current session, if any, for 40 seconds of magnet.
 */
#include "game/objects/magnet_item.hpp"

#include "game/level/stickman_manager.hpp"

namespace game {

void MagnetItem::pick(engine::GameObject*) {
    if (StickmanManager* session = StickmanManager::Instance().tryGet())
        session->PickedMagnet(kMagnetSeconds);
}

}  // namespace game
