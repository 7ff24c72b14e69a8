/*
 * Holds weakly checked references to the registered toggles and enforces the one-on rule through
 * their own setters. A toggle calls notifyToggleOn after storing its new value, and each toggle
 * switched off in turn asks the group whether another is still on.
 */
#include "engine/ui/toggle_group.hpp"

#include <algorithm>

#include "engine/ui/toggle.hpp"

namespace engine {

void ToggleGroup::describe(TypeBuilder<ToggleGroup>& t) {
    t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff_, "the on toggle may be turned off");
}

void ToggleGroup::onEnable() {
    ensureValidState();
}

void ToggleGroup::registerToggle(Toggle& toggle) {
    for (const Ref<Toggle>& t : toggles_) {
        if (t.tryGet() == &toggle)
            return;
    }
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
    // Also drops references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.tryGet() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_) {
        if (Toggle* p = t.tryGet())
            out.push_back(p);
    }
    return out;
}

void ToggleGroup::notifyToggleOn(Toggle& toggle, bool notify) {
    // toggles() returns a new list, so a listener that registers or unregisters a toggle does not
    // disturb this loop. The given toggle must already be on, or the last one on would refuse to
    // go off.
    for (Toggle* t : toggles()) {
        if (t == &toggle || !t->isOn())
            continue;
        if (notify)
            t->setIsOn(false);
        else
            t->setIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::anyTogglesOn() const {
    return !activeToggles().empty();
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles()) {
        if (t->isOn())
            out.push_back(t);
    }
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    bool old = allowSwitchOff_;
    // Without this the last toggle on would refuse to switch off.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) {
        if (notify)
            t->setIsOn(false);
        else
            t->setIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::ensureValidState() {
    std::vector<Toggle*> all = toggles();
    if (!allowSwitchOff_ && !all.empty() && !anyTogglesOn())
        all.front()->setIsOn(true);
    // Read again because the front toggle may just have been switched on.
    std::vector<Toggle*> on = activeToggles();
    // More than one on (set up that way): the first keeps it.
    for (std::size_t i = 1; i < on.size(); ++i)
        on[i]->setIsOn(false);
}

}  // namespace engine
