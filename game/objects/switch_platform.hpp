#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {
class PathMovingPlatform;
}

namespace game {

// A switch that starts a path platform, once: the platform waits (speed 0) from the first frame
// until the player touches the switch, which then gives it back its own speed. A push button
// sinks its handle, a lever tips it.
class SwitchPlatform : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr float kButtonDownY = -0.1f;
    static constexpr float kButtonSeconds = 0.2f;
    static constexpr float kLeverAngle = -60.0f;
    static constexpr float kLeverSeconds = 0.5f;

    static void describe(engine::TypeBuilder<SwitchPlatform>& t);

    void onFirstFrame() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    engine::Ref<kit::PathMovingPlatform> platform;
    engine::Ref<engine::Transform> handle;
    bool button = false;
    std::string activateSFX = "sfx_switch";
    float platformSpeed = 0.0f;
    bool isActive = false;
};

}  // namespace game
