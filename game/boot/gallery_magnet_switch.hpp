#pragma once

#include "engine/core/component.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
class GameObject;
}

namespace game {

// The figure gallery's stand-in for a magnet pickup: touching the pad turns the figures'
// magnets on for kSeconds through the session, as a picked magnet does.
class GalleryMagnetSwitch : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr const char* kClass = "GalleryMagnetSwitch";
    static constexpr float kSeconds = 6.0f;

    static void Build(engine::GameObject& o);

    void onTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool used_ = false;
};

}  // namespace game
