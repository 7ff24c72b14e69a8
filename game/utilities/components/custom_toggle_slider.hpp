#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"

namespace Utilities::Components {

// An on/off switch with a knob: on each change (and whenever enabled) the knob moves to its on
// or off position, optional on/off objects show, and the knob's image can change colour.
class CustomToggleSlider : public engine::Toggle {
public:
    CustomToggleSlider() = default;
    CustomToggleSlider(const CustomToggleSlider& o);
    static void describe(engine::TypeBuilder<CustomToggleSlider>& t);

    void onEnable() override;
    void onDisable() override;

    void Refresh();

    engine::Ref<engine::RectTransform> toggleTransform;
    engine::Vector2 onPosition;
    engine::Vector2 offPosition;
    bool enableOnOffContent = false;
    engine::Ref<engine::GameObject> onObject;
    engine::Ref<engine::GameObject> offObject;
    bool enableOnOffColor = false;
    engine::Color onColor = engine::Color::white();
    engine::Color offColor = engine::Color::white();

private:
    int listener_ = 0;
};

}  // namespace Utilities::Components
