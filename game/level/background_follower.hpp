#pragma once

#include "engine/core/component.hpp"
#include "engine/core/frame_hook.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Keeps the level's background filling the main camera's view: the sprite on this object and
// its "fadeBG" child are stretched over the view, and the "Detail" child is a strip repeated
// left to right that scrolls slower than the world, so the hills read as far away. Runs after
// the cameras have moved each frame, so the background never lags a frame behind.
class BackgroundFollower : public engine::Component {
public:
    static void describe(engine::TypeBuilder<BackgroundFollower>& t);

    // Share of the camera's movement the detail strip shows (0 fixed on screen, 1 with the
    // world).
    float detailParallax = 0.15f;
    // How much larger than the view the pictures are drawn, so no edge shows while zooming.
    float overscan = 1.04f;

    // One placement against the main camera; the frame hook calls it.
    void Follow();

    void onEnable() override;
    void onDisable() override;

private:
    engine::FrameHook hook_;
};

}  // namespace game
