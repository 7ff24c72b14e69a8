#pragma once

#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/utilities/common/singleton.hpp"

namespace engine {
class Collider2D;
}

namespace game {

class PlayerController;

// Wires a level up on its first frame (player, skin, background, bounds, fade, camera), owns
// the checkpoint and the death-and-respawn sequence, and performs every scene change out of
// the level.
class StickmanLevelManager : public Utilities::Common::Singleton<StickmanLevelManager> {
public:
    void KillPlayer(bool fatal);
    void PickedSkin(int skinId, bool playFeedback);
    void GotoLevel(std::string levelName, bool fadeOut);

    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::Transform> targetToFocus;
    engine::Ref<engine::Transform> currentCheckpoint;
    bool invulnerable = false;
};

}  // namespace game
