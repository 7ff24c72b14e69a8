#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on. Without allowSwitchOff one is always on once any is:
// the on toggle cannot be switched off by clicking it.
class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o) : Component(o), allowSwitchOff_(o.allowSwitchOff_) {}
    static void describe(TypeBuilder<ToggleGroup>& t);

    void onEnable() override;

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool a) { allowSwitchOff_ = a; }

    // Turns the others off (their events fire with false).
    virtual void notifyToggleOn(Toggle& toggle, bool notify = true);
    void registerToggle(Toggle& toggle);
    void unregisterToggle(Toggle& toggle);
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    std::vector<Toggle*> toggles() const;
    void setAllTogglesOff(bool notify = true);
    // Without allowSwitchOff: the first toggle goes on when none is.
    void ensureValidState();

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
