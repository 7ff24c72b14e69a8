#pragma once

#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control. A click or submit flips it; setIsOn flips it from code. Either way
// onValueChanged fires at once when the value changes, reaching the listeners attached at that
// moment (setIsOnWithoutNotify changes it silently). The check-mark graphic shows while on. In
// a group, turning one on turns the others off; turning the last one off is refused unless
// the group allows it.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& o);
    static void describe(TypeBuilder<Toggle>& t);

    void onEnable() override;
    void onDisable() override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    ToggleGroup* group() const;
    void setGroup(ToggleGroup* group);
    Graphic* graphic() const;
    void setGraphic(Graphic* g);

    void onPointerClick(PointerEventData& data) override;
    void onSubmit() override;

protected:
    // What a click does; subclasses may refuse it (a locked tab).
    virtual void internalToggle();

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace engine
