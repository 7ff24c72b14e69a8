#pragma once

#include "engine/tilemap/world_rect.hpp"

namespace engine {
class Scene;
}

namespace game {

// What every level has around its map: the run's lasting managers, the camera rig with the
// fader and background, the level manager, and the HUD with the session.
class LevelScene {
public:
    static void addAround(engine::Scene& scene, const engine::WorldRect& mapBounds);
};

}  // namespace game
