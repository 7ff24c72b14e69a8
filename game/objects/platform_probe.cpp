/*
 * Writes the current state of the platforms into the level probe's JSON. Registering hands the
 * writer to LevelProbe; each run of the writer finds the components by type and stores one entry
 * per object under its name. Objects that share a name share a key, so the one written later
 * replaces the earlier.
 */
#include "game/objects/platform_probe.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "game/level/level_probe.hpp"
#include "game/objects/broken_platform.hpp"
#include "game/objects/hanging_platform.hpp"
#include "game/objects/item_moving_platform.hpp"
#include "game/objects/seesaw.hpp"
#include "game/objects/spinning_platform.hpp"

namespace game {

namespace {

void write(nlohmann::json& props) {
    using engine::GameObject;
    for (const BrokenPlatform* b : GameObject::findObjectsOfType<BrokenPlatform>()) {
        // A missing collider and a disabled one both read as not solid.
        const auto* c = b->getComponent<engine::Collider2D>();
        props[b->gameObject()->name()] = {{"solid", c && c->enabled()},
                                          {"shaking", b->shaking},
                                          {"scale", b->transform().localScale().x}};
    }
    for (const ItemMovingPlatform* m : GameObject::findObjectsOfType<ItemMovingPlatform>()) {
        const engine::Vector3 at = m->transform().position();
        nlohmann::json j = {
            {"x", at.x}, {"y", at.y}, {"moved", m->moved}, {"finished", m->finished()}};
        // The key is left out when the door reference does not resolve, so readers must allow for
        // its absence.
        if (const engine::HingeJoint2D* door = m->door1.tryGet())
            j["doorAngle"] = door->jointAngle();
        props[m->gameObject()->name()] = std::move(j);
    }
    for (const SpinningPlatform* s : GameObject::findObjectsOfType<SpinningPlatform>())
        props[s->gameObject()->name()] = {{"z", s->transform().eulerAngles().z},
                                          {"spinning", s->spinning()}};
    for (const Seesaw* s : GameObject::findObjectsOfType<Seesaw>())
        props[s->gameObject()->name()] = {{"z", s->angle()}, {"riders", s->collisionCount}};
    for (const HangingPlatform* h : GameObject::findObjectsOfType<HangingPlatform>()) {
        const engine::Vector3 at = h->transform().position();
        float z = h->transform().eulerAngles().z;
        // Folds angles above 180 to their negative equivalent, so a slight tilt either way reads
        // near zero: 350 becomes -10, while 180 stays 180.
        z = z > 180.0f ? z - 360.0f : z;
        props[h->gameObject()->name()] = {{"x", at.x}, {"y", at.y}, {"z", z}};
    }
}

}  // namespace

void PlatformProbe::Register() {
    // A function-local static is initialised once, so the lambda runs on the first call alone.
    static const bool once = [] {
        LevelProbe::AddPropsWriter(&write);
        return true;
    }();
    (void)once;
}

}  // namespace game
