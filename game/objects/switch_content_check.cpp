/*
 * Inspects one object for settings that leave its switches, launchers or fountain without effect.
 * Warnings() looks up each known component in turn and passes it to the shared helpers for levers,
 * platforms and boosts, or checks it in place. They all append to one list, so an object with
 * several problems reports them together, and an empty list means none of these checks found
 * anything. Nothing on the object is changed.
 */
#include "game/objects/switch_content_check.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/objects/double_button_switch.hpp"
#include "game/objects/fountain.hpp"
#include "game/objects/item_fan.hpp"
#include "game/objects/item_sling_shot.hpp"
#include "game/objects/lever_switch.hpp"
#include "game/objects/lo_xo.hpp"
#include "game/objects/switch_platform.hpp"
#include "game/objects/toggle_fan_switch.hpp"
#include "game/objects/toggle_switch.hpp"
#include "kit/platforms/path_moving_platform.hpp"

namespace game {

namespace {

using Out = std::vector<std::string>;

// `cls` is the name of the concrete switch, so the message points at the component that was set
// rather than at the shared lever base.
void CheckLever(const char* cls, const LeverSwitch& lever, Out& out) {
    if (lever.fromRight == 0.0f) {
        out.push_back(fmt::format("{}.fromRight: 0 makes the lever never on; use 1 or -1", cls));
        // With a factor of 0 no angle can turn the lever on, so checking the limits would add
        // nothing.
        return;
    }
    if (lever.minRotation > lever.maxRotation)
        out.push_back(fmt::format("{}.minRotation: {} is above maxRotation {}", cls,
                                  lever.minRotation, lever.maxRotation));
    // Swapped limits were reported above; sorting them here lets the reach test still judge the
    // real range. With fromRight 1 the lever needs a negative angle, so limits 0 to 30 are
    // reported and -30 to 30 are not. With fromRight -1 it needs a positive one, so -30 to 0 is
    // reported.
    const float low = std::min(lever.minRotation, lever.maxRotation);
    const float high = std::max(lever.minRotation, lever.maxRotation);
    // On means angle × fromRight < 0 somewhere within the limits.
    if (lever.fromRight > 0.0f ? low >= 0.0f : high <= 0.0f)
        out.push_back(
            fmt::format("{}.{}: with limits {} to {} and fromRight {} the lever can never be on",
                        cls, lever.fromRight > 0.0f ? "minRotation" : "maxRotation",
                        lever.minRotation, lever.maxRotation, lever.fromRight));
}

void CheckPlatform(const char* cls, const char* field,
                   const engine::Ref<kit::PathMovingPlatform>& ref, Out& out) {
    const kit::PathMovingPlatform* p = ref.tryGet();
    if (!p) {
        out.push_back(
            fmt::format("{}.{}: no path platform; the switch drives nothing", cls, field));
        // The next check reads the platform, so a missing one has to stop here; it gives one
        // warning, not two.
        return;
    }
    // A single point leaves nowhere to travel to, and an empty path fails the same test.
    if (p->pathPoints().size() < 2)
        out.push_back(fmt::format("{}.{}: '{}' has fewer than 2 pathPoints; it cannot move", cls,
                                  field, p->gameObject()->name()));
}

// Zero is reported as well as negative values, since neither gives any upward push.
void CheckBoost(const char* cls, const kit::Jumper& jumper, Out& out) {
    if (jumper.jumpBoost() <= 0.0f)
        out.push_back(
            fmt::format("{}.jumpBoost: {} launches nothing upwards", cls, jumper.jumpBoost()));
}

}  // namespace

// The blocks are independent rather than alternatives, and their order sets the order of the
// messages.
std::vector<std::string> SwitchContentCheck::Warnings(const engine::GameObject& o) {
    Out out;
    if (const auto* s = o.getComponent<ToggleSwitch>()) {
        CheckLever("ToggleSwitch", *s, out);
        CheckPlatform("ToggleSwitch", "movingPlatform", s->movingPlatform, out);
    }
    if (const auto* s = o.getComponent<ToggleFanSwitch>()) {
        CheckLever("ToggleFanSwitch", *s, out);
        if (!s->fan.tryGet())
            out.push_back("ToggleFanSwitch.fan: no ItemFan; the lever switches nothing");
    }
    if (const auto* s = o.getComponent<DoubleButtonSwitch>()) {
        CheckPlatform("DoubleButtonSwitch", "movingPlatform", s->movingPlatform, out);
        // This is separate from the platform check, so a switch lacking both a platform and layers
        // gets two warnings.
        if (s->targetLayers.empty())
            out.push_back("DoubleButtonSwitch.targetLayers: empty; nothing can press the buttons");
    }
    if (const auto* s = o.getComponent<SwitchPlatform>()) {
        CheckPlatform("SwitchPlatform", "platform", s->platform, out);
        // A missing platform was already reported by CheckPlatform(), so it is passed over here.
        // The speed is tested only for this switch, and a platform with too few points and no
        // speed yields both messages.
        if (const auto* p = s->platform.tryGet(); p && p->movementSpeed() <= 0.0f)
            out.push_back(fmt::format(
                "SwitchPlatform.platform: '{}' has movementSpeed {}; started, it stays put",
                p->gameObject()->name(), p->movementSpeed()));
    }
    // Both launchers convert to kit::Jumper, so one helper reads the boost of either.
    if (const auto* s = o.getComponent<ItemSlingShot>())
        CheckBoost("ItemSlingShot", *s, out);
    if (const auto* s = o.getComponent<LoXo>())
        CheckBoost("LoXo", *s, out);
    if (const auto* f = o.getComponent<Fountain>()) {
        const engine::Material* m = nullptr;
        // The mesh renderer's material comes first. A mesh renderer without one falls through to
        // the line renderer, whose material may be null too; the test on `m` below covers that as
        // well as having no renderer.
        if (const auto* mesh = o.getComponent<engine::MeshRenderer>(); mesh && mesh->material())
            m = mesh->material().get();
        else if (const auto* line = o.getComponent<engine::LineRenderer>(); line)
            m = line->material().get();
        if (!m)
            out.push_back("Fountain: no mesh or line renderer with a material to scroll");
        else if (!m->hasProperty(f->mainTex))
            out.push_back(
                fmt::format("Fountain.mainTex: the material has no texture \"{}\"", f->mainTex));
    }
    return out;
}

}  // namespace game
