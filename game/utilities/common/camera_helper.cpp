#include "game/utilities/common/camera_helper.hpp"

#include "engine/core/screen.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"

namespace Utilities::Common {

engine::Vector3 CameraHelper::MousePointToWorldPoint(const engine::Camera& pCamera) {
    engine::Vector2 screen;
    if (engine::Input* input = engine::Input::tryCurrent()) {
        // Input counts y down from the top; screen points count up from the bottom.
        engine::Vector2 p = input->pointerPosition();
        screen = {p.x, static_cast<float>(engine::Screen::height()) - p.y};
    }
    engine::Vector3 world;
    if (auto onPlane = pCamera.screenToWorldOnPlane(screen, 0.0f))
        world = *onPlane;
    else
        world = pCamera.screenToWorldPoint({screen.x, screen.y, pCamera.nearClipPlane()});
    world.z = 0.0f;
    return world;
}

}  // namespace Utilities::Common
