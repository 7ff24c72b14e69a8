#pragma once

#include "engine/math/bounds.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vcam {
class VirtualCamera;
}

namespace kit {
class ScreenFader;
}

namespace game {

class StickmanLevelManager;

// What every level scene has besides its map: the main camera with its brain, the level's
// virtual camera (confined, framed for a side-scroller, driven by StickmanCameraController),
// the screen fader that opens the level, the background, and the level manager.
struct LevelRig {
    // Sorting layer of the background: far behind every map layer.
    static constexpr int kBackgroundSortingLayer = -1000;
    // Distance of the cameras in front of the level's plane.
    static constexpr float kCameraZ = -10.0f;

    engine::GameObject* cameraObject = nullptr;
    vcam::VirtualCamera* virtualCamera = nullptr;
    StickmanLevelManager* levelManager = nullptr;
    kit::ScreenFader* fader = nullptr;
    engine::GameObject* background = nullptr;

    // Uses the StickmanLevelManager the map placed, if any (giving it mapBounds when the map
    // left its LevelBounds unset), else adds one with mapBounds.
    static LevelRig build(engine::Scene& scene, engine::Bounds mapBounds);
};

}  // namespace game
