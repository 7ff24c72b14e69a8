/*
 * Keeps a switch's visuals in step with its on/off value. While enabled, a listener on the
 * value-changed event calls Refresh, which reads the current value and applies the whole look, so
 * it can be called at any time and repeatedly.
 */
#include "game/utilities/components/custom_toggle_slider.hpp"

#include "engine/ui/image.hpp"

namespace Utilities::Components {

// listener_ is left out and starts at 0 in the copy, which registers its own listener when
// enabled. A new authored field must be added here as well as in describe.
CustomToggleSlider::CustomToggleSlider(const CustomToggleSlider& o)
    : engine::Toggle(o),
      toggleTransform(o.toggleTransform),
      onPosition(o.onPosition),
      offPosition(o.offPosition),
      enableOnOffContent(o.enableOnOffContent),
      onObject(o.onObject),
      offObject(o.offObject),
      enableOnOffColor(o.enableOnOffColor),
      onColor(o.onColor),
      offColor(o.offColor) {}

void CustomToggleSlider::describe(engine::TypeBuilder<CustomToggleSlider>& t) {
    t.field("toggleTransform", &CustomToggleSlider::toggleTransform, "the knob")
        .field("onPosition", &CustomToggleSlider::onPosition)
        .field("offPosition", &CustomToggleSlider::offPosition)
        .field("enableOnOffContent", &CustomToggleSlider::enableOnOffContent)
        .field("onObject", &CustomToggleSlider::onObject)
        .field("offObject", &CustomToggleSlider::offObject)
        .field("enableOnOffColor", &CustomToggleSlider::enableOnOffColor)
        .field("onColor", &CustomToggleSlider::onColor)
        .field("offColor", &CustomToggleSlider::offColor);
}

void CustomToggleSlider::onEnable() {
    engine::Toggle::onEnable();
    // No listener runs while disabled, so the value may have changed since the last refresh.
    Refresh();
    listener_ = onValueChanged().addListener([this](bool) { Refresh(); });
}

void CustomToggleSlider::onDisable() {
    // The listener captures this, so it must not outlive the enabled period; leaving it would also
    // stack a second one on the next enable.
    onValueChanged().removeListener(listener_);
    listener_ = 0;
    engine::Toggle::onDisable();
}

void CustomToggleSlider::Refresh() {
    const bool on = isOn();
    if (enableOnOffContent) {
        if (engine::GameObject* o = onObject.tryGet())
            o->setActive(on);
        if (engine::GameObject* o = offObject.tryGet())
            o->setActive(!on);
    }
    // The on/off objects are handled before this point and work without a knob. The colour sits on
    // the knob's own image, so it is skipped along with the position.
    engine::RectTransform* knob = toggleTransform.tryGet();
    if (!knob)
        return;
    knob->setAnchoredPosition(on ? onPosition : offPosition);
    if (enableOnOffColor) {
        if (auto* image = knob->gameObject()->getComponent<engine::Image>())
            image->setColor(on ? onColor : offColor);
    }
}

}  // namespace Utilities::Components
