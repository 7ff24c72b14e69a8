#pragma once

#include "engine/core/routine.hpp"
#include "game/menus/upcoming_panel.hpp"

namespace game {

// Stands where the rating prompt goes until it is built: the hub starts ShowPopup after the
// levels that ask for a rating, and it opens only for a player who has not rated yet.
class RatePlaceholderPanel : public UpcomingPanel {
public:
    engine::Routine ShowPopup();
};

}  // namespace game
