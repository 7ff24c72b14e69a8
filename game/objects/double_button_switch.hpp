#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/layer_names.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector3.hpp"

namespace engine {
class BoxCollider2D;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {
class PathMovingPlatform;
}

namespace game {

// Two floor buttons that hold a path platform at its end while something rests on either: a
// crate, or a figure standing on it. A figure in the air over a button neither presses nor
// releases it; once both are clear the platform goes back to its start.
class DoubleButtonSwitch : public engine::Component {
public:
    static constexpr float kCapSeconds = 0.1f;

    static void describe(engine::TypeBuilder<DoubleButtonSwitch>& t);

    void onUpdate() override;

    std::vector<engine::Ref<engine::BoxCollider2D>> collider2Ds;
    std::vector<engine::Ref<engine::Transform>> buttons;
    engine::Ref<kit::PathMovingPlatform> movingPlatform;
    engine::Vector3 upLocal;
    engine::Vector3 downLocal{0.0f, -0.12f, 0.0f};
    std::string soundUpFX = "sfx_click";
    std::string soundDownFX = "sfx_switch";
    bool moveToEnd = false;
    // Crates stand on Platforms, so the buttons look there too.
    engine::LayerNames targetLayers{"Player", "MovingPlatforms", "Platforms"};

private:
    void Down();
    void Up();
    void MoveCaps(engine::Vector3 to);
};

}  // namespace game
