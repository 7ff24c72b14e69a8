/*
 * Collects the state of the props into one JSON object keyed by object name, then merges it into
 * the snapshot's "props". Each loop covers one component type and writes a small record of its own
 * shape. Assigning to a name replaces the whole record, so when two props share a name the one
 * visited last is the one reported.
 */
#include "game/objects/switch_probe.hpp"

#include "engine/core/game_object.hpp"
#include "game/objects/button_switch.hpp"
#include "game/objects/double_button_switch.hpp"
#include "game/objects/fountain.hpp"
#include "game/objects/item_fan.hpp"
#include "game/objects/switch_platform.hpp"
#include "game/objects/toggle_fan_switch.hpp"
#include "game/objects/toggle_switch.hpp"
#include "kit/platforms/path_moving_platform.hpp"

namespace game {

void SwitchProbe::AddTo(nlohmann::json& snapshot) {
    using engine::GameObject;
    nlohmann::json props = nlohmann::json::object();
    for (const auto* p : GameObject::findObjectsOfType<kit::PathMovingPlatform>()) {
        const engine::Vector3 at = p->transform().position();
        props[p->gameObject()->name()] = {{"x", at.x}, {"y", at.y}, {"moving", p->moving()}};
    }
    for (const auto* f : GameObject::findObjectsOfType<ItemFan>())
        props[f->gameObject()->name()] = {{"on", f->running()}};
    for (const auto* s : GameObject::findObjectsOfType<ToggleSwitch>())
        props[s->gameObject()->name()] = {{"angle", s->Angle()}, {"moveToEnd", s->moveToEnd}};
    for (const auto* s : GameObject::findObjectsOfType<ToggleFanSwitch>())
        props[s->gameObject()->name()] = {{"angle", s->Angle()}, {"fanOn", s->fanOn}};
    for (const auto* s : GameObject::findObjectsOfType<DoubleButtonSwitch>())
        props[s->gameObject()->name()] = {{"pressed", s->moveToEnd}};
    for (const auto* s : GameObject::findObjectsOfType<SwitchPlatform>())
        props[s->gameObject()->name()] = {{"active", s->isActive}};
    for (const auto* b : GameObject::findObjectsOfType<ButtonSwitch>()) {
        // BuildButtonSwitch puts this component on a child called "Cap", so the parent's name is
        // used; otherwise all such buttons would share the key "Cap". The prefab sets local
        // heights of 0.12 for up and 0.03 for down, which is the span capY reads in.
        const engine::Transform* owner = b->transform().parent();
        props[owner ? owner->gameObject()->name() : b->gameObject()->name()] = {
            {"capY", b->transform().localPosition().y}};
    }
    for (const auto* f : GameObject::findObjectsOfType<Fountain>())
        props[f->gameObject()->name()] = {{"offset", f->offset}};
    // Leaves before snapshot["props"] is touched, because operator[] would create an empty entry
    // in a level without props.
    if (props.empty())
        return;
    // Merged name by name, so entries already under "props" stay unless a name here matches one.
    nlohmann::json& all = snapshot["props"];
    for (auto& [name, value] : props.items())
        all[name] = std::move(value);
}

}  // namespace game
