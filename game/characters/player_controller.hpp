#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// Moves the player's stick figure on a rigid body: horizontal speed straight from the input,
// a box cast for walls, three rays for the ground, an impulse for the jump. The level manager
// drives its death, respawn and skin; the finish calls its win pose. Bots derive from it.
class PlayerController : public engine::Component {
public:
    static void describe(engine::TypeBuilder<PlayerController>& t);

    virtual void SetSkin(int skinId, bool playFeedback);
    void SetJump();
    void SetHorizontalInput(int direction);
    virtual void KillPlayer(bool fatal);
    virtual void Respawn(engine::Transform* respawnPoint);
    virtual void SetWin(int pose);

    // Configured per instance; read by the camera's zoom.
    float speed = 8.0f;
    float jumpForce = 10.0f;

    // Read by the level manager, markers and props.
    bool grounded = false;
    bool jumped = false;
    bool isWin = false;
    bool dead = false;
    engine::Ref<engine::GameObject> StandingOn;
    float horizontalInput = 0.0f;
};

}  // namespace game
