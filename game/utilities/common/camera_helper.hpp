#pragma once

#include "engine/math/vector3.hpp"

namespace engine {
class Camera;
}

namespace Utilities::Common {

class CameraHelper {
public:
    CameraHelper() = delete;

    // The pointer (the mouse or the first finger) as a world point of pCamera on the plane
    // z = 0. Without an Input the pointer is taken at the screen's bottom-left corner.
    static engine::Vector3 MousePointToWorldPoint(const engine::Camera& pCamera);
};

}  // namespace Utilities::Common
