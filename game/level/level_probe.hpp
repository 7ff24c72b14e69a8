#pragma once

#include <nlohmann/json.hpp>

namespace game {

// What a tester needs to see of a running level without a window: the scene, the clock, the
// session, the camera and the figure. The launcher's --probe-at logs it.
class LevelProbe {
public:
    static nlohmann::json Snapshot();
};

}  // namespace game
