#pragma once

namespace Utilities::Common {

// Whether the game loop is running. Always true in the app; tests clear it to check that
// singletons stay out of the way when components are merely built.
class GameState {
public:
    GameState() = delete;

    static inline bool isPlaying = true;
};

}  // namespace Utilities::Common
