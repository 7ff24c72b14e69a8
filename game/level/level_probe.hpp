#pragma once

#include <functional>
#include <nlohmann/json.hpp>

namespace game {

// What a tester needs to see of a running level without a window: the scene, the clock, the
// session, the camera and the figure. The launcher's --probe-at logs it.
class LevelProbe {
public:
    static nlohmann::json Snapshot();

    // Level objects above this folder add what a tester reads of them to the "props" section
    // (by object name) through these, registered once with their types.
    using PropsWriter = std::function<void(nlohmann::json& props)>;
    static void AddPropsWriter(PropsWriter writer);
};

}  // namespace game
