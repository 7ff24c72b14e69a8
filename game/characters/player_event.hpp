#pragma once

#include "engine/core/ref.hpp"

namespace game {

class PlayerController;

enum class PlayerEventType {
    // The player moved or jumped the figure: the level's timer starts at the first one.
    Moved,
    // A kit kill zone touched the figure: the level runs the death, or the figure dies alone.
    KilledByKit,
    // A swap handed the player this figure: it is the level's figure from now on. Sent before
    // the kit announces the swap, so every listener of that sees the new figure.
    TookControl,
};

// What the player's figure tells the level it is in, on the kit's event bus, so the figure
// needs nothing of the level's own classes.
struct PlayerEvent {
    PlayerEventType type = PlayerEventType::Moved;
    engine::Ref<PlayerController> player;
};

}  // namespace game
