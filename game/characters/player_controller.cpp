#include "game/characters/player_controller.hpp"

#include "engine/core/transform.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

void PlayerController::describe(engine::TypeBuilder<PlayerController>& t) {
    t.field("speed", &PlayerController::speed, "horizontal speed at full input, units/s");
    t.field("jumpForce", &PlayerController::jumpForce, "upward impulse of a jump");
}

void PlayerController::SetSkin(int, bool) {}
void PlayerController::SetJump() {}
void PlayerController::SetHorizontalInput(int direction) {
    horizontalInput = static_cast<float>(direction);
}
void PlayerController::KillPlayer(bool) {
    dead = true;
}
void PlayerController::Respawn(engine::Transform* respawnPoint) {
    if (!dead)
        return;
    dead = false;
    if (respawnPoint)
        transform().setPosition(respawnPoint->position());
}
void PlayerController::SetWin(int) {
    isWin = true;
}

}  // namespace game
