/*
 * Hides the cover's own object when its first frame runs.
 */
#include "game/menus/lock_screen.hpp"

#include "engine/core/game_object.hpp"

namespace game {

void LockScreen::onFirstFrame() {
    gameObject()->setActive(false);
}

}  // namespace game
