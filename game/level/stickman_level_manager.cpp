#include "game/level/stickman_level_manager.hpp"

#include "engine/core/scene_manager.hpp"
#include "game/characters/player_controller.hpp"

namespace game {

void StickmanLevelManager::KillPlayer(bool fatal) {
    if (PlayerController* p = playerController.tryGet(); p && !p->dead)
        p->KillPlayer(fatal);
}
void StickmanLevelManager::PickedSkin(int skinId, bool playFeedback) {
    if (PlayerController* p = playerController.tryGet())
        p->SetSkin(skinId, playFeedback);
}
void StickmanLevelManager::GotoLevel(std::string, bool) {}

}  // namespace game
