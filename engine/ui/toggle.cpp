/*
 * Keeps an on/off value in step with its graphic and its group. Clicks, submits and setIsOn all
 * end in set, which stores the value, lets an active group turn the others off or refuse, updates
 * the graphic and fires the event last. The toggle joins its group on enable and leaves it on
 * disable.
 */
#include "engine/ui/toggle.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/toggle_group.hpp"

namespace engine {

// Listeners on onValueChanged are not copied; the copy starts with none.
Toggle::Toggle(const Toggle& o)
    : Selectable(o),
      PointerClickHandler(o),
      SubmitHandler(o),
      isOn_(o.isOn_),
      group_(o.group_),
      graphic_(o.graphic_) {}

void Toggle::describe(TypeBuilder<Toggle>& t) {
    t.field("isOn", &Toggle::isOn_)
        .field("group", &Toggle::group_)
        .field("graphic", &Toggle::graphic_, "shown while on");
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (ToggleGroup* g = group_.tryGet())
        g->registerToggle(*this);
    showGraphic();
}

void Toggle::onDisable() {
    if (ToggleGroup* g = group_.tryGet())
        g->unregisterToggle(*this);
    Selectable::onDisable();
}

ToggleGroup* Toggle::group() const {
    return group_.tryGet();
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.tryGet())
        old->unregisterToggle(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->registerToggle(*this);
        if (isOn_)
            group->notifyToggleOn(*this);
    }
}

Graphic* Toggle::graphic() const {
    return graphic_.tryGet();
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic_.tryGet())
        g->setStateAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on)
        return;
    isOn_ = on;
    ToggleGroup* g = group_.tryGet();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // When switching off, isOn_ is already false, so anyTogglesOn speaks for the other
        // toggles. If none of them is on, the value goes back to true.
        if (isOn_ || (!g->anyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->notifyToggleOn(*this, notify);
        }
    }
    showGraphic();
    // After a refused switch-off isOn_ differs from on, so no event fires.
    if (notify && isOn_ == on)
        onValueChanged_.invoke(isOn_);
}

void Toggle::internalToggle() {
    if (!isActiveAndEnabled() || !isInteractable())
        return;
    setIsOn(!isOn_);
}

void Toggle::onPointerClick(PointerEventData&) {
    internalToggle();
}

void Toggle::onSubmit() {
    internalToggle();
}

}  // namespace engine
