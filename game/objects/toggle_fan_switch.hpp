#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/objects/lever_switch.hpp"

namespace game {

class ItemFan;

// A lever that turns a fan on and off, with an indicator that spins while the fan runs. A fan
// that may not be turned off stays on however the lever stands, and the lever says nothing.
class ToggleFanSwitch : public LeverSwitch {
public:
    static constexpr float kIndicatorDegreesPerFrame = -5.0f;
    static constexpr float kRestAngle = 40.0f;

    static void describe(engine::TypeBuilder<ToggleFanSwitch>& t);

    void onFirstFrame() override;
    void onUpdate() override;

    engine::Ref<engine::Transform> switchIndicator;
    engine::Ref<ItemFan> fan;
    bool fanOn = false;
};

}  // namespace game
