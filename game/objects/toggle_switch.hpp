#pragma once

#include "engine/core/ref.hpp"
#include "game/objects/lever_switch.hpp"

namespace kit {
class PathMovingPlatform;
}

namespace game {

// A lever that drives a path platform: tipped on, it sends the platform to its end; tipped back,
// to its start; each switch-over plays its sound once.
class ToggleSwitch : public LeverSwitch {
public:
    static void describe(engine::TypeBuilder<ToggleSwitch>& t);

    void onUpdate() override;

    engine::Ref<kit::PathMovingPlatform> movingPlatform;
    bool moveToEnd = false;
};

}  // namespace game
