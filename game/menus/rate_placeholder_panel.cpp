/*
 * Activates the panel and finishes without waiting; for a rated player it changes nothing.
 */
#include "game/menus/rate_placeholder_panel.hpp"

#include "engine/core/game_object.hpp"
#include "game/data/config.hpp"

namespace game {

engine::Routine RatePlaceholderPanel::ShowPopup() {
    if (Config::Rated)
        co_return;
    gameObject()->setActive(true);
}

}  // namespace game
