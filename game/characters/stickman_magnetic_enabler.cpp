/*
 * Makes this object the target of magnetic items while the component is enabled, and swaps the
 * figure's animator controller on enable and disable. Items arrive two ways: a few timed sweeps
 * find those already inside the box, and trigger contacts catch those that come in later. Both
 * ways filter by layer and end in SetFollow(), which checks the item's type. Disabling ends the
 * drawing of new items; it does not call back those already following.
 */
#include "game/characters/stickman_magnetic_enabler.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/types/type_builder.hpp"
#include "game/characters/player_controller.hpp"
#include "kit/characters/character.hpp"
#include "kit/items/magnetic_item.hpp"

namespace game {

void StickmanMagneticEnabler::describe(engine::TypeBuilder<StickmanMagneticEnabler>& t) {
    using M = StickmanMagneticEnabler;
    t.field("boxCollider2D", &M::boxCollider2D, "the reach of the magnet")
        .field("animator", &M::animator, "the figure's animator")
        .fileField("controllerNormal", &M::controllerNormal, "animator controller without it")
        .fileField("controllerMagnet", &M::controllerMagnet, "animator controller while on")
        .field("TargetLayerMask", &M::TargetLayerMask, "layers of the items it draws")
        .field("MagneticTypeIDs", &M::MagneticTypeIDs, "item types besides 0 it draws")
        .field("OverrideFollowPositionSpeed", &M::OverrideFollowPositionSpeed)
        .field("FollowPositionSpeed", &M::FollowPositionSpeed, "top speed given to items, units/s")
        .field("OverrideFollowAcceleration", &M::OverrideFollowAcceleration)
        .field("FollowAcceleration", &M::FollowAcceleration, "acceleration given to items");
}

std::uint32_t StickmanMagneticEnabler::targetMask() const {
    return TargetLayerMask.mask(*this, "TargetLayerMask");
}

void StickmanMagneticEnabler::onEnable() {
    // SweepOnce() does nothing without a box, so the reference is filled in before the routine
    // starts.
    if (!boxCollider2D)
        boxCollider2D = getComponent<engine::BoxCollider2D>();
    UseController(controllerMagnet);
    if (gameObject()->activeInHierarchy())
        startRoutine(Sweep());
}

void StickmanMagneticEnabler::onDisable() {
    UseController(controllerNormal);
}

// With no animator, an empty name or a controller that does not load, the animator keeps what it
// has.
void StickmanMagneticEnabler::UseController(const std::string& file) {
    engine::Animator* a = animator.tryGet();
    if (!a || file.empty())
        return;
    if (auto controller = engine::AnimatorController::load(file)) {
        a->setController(std::move(controller));
        // A new controller starts from its defaults: the figure's own state goes back in.
        if (auto* figure = a->gameObject()->getComponent<PlayerController>())
            figure->RefreshAnimator();
    }
}

// The passes fall at about 0, 0.25 and 0.5 seconds; the test on i leaves out a wait after the
// last. An item still inside on a later pass simply goes through SetFollow() again.
engine::Routine StickmanMagneticEnabler::Sweep() {
    for (int i = 0; i < kSweeps; ++i) {
        // Routines outlive a disable; a magnet switched off draws nothing more.
        if (!enabled())
            co_return;
        SweepOnce();
        if (i + 1 < kSweeps)
            co_await engine::waitSeconds(kSweepInterval);
    }
}

void StickmanMagneticEnabler::SweepOnce() {
    const engine::BoxCollider2D* box = boxCollider2D.tryGet();
    if (!box)
        return;
    // The query box is axis-aligned and centred on the position plus the collider's offset: an
    // object at x 2 with offset 0.5 is swept around 2.5.
    const engine::Vector2 at = transform().position().xy() + box->offset();
    for (engine::Collider2D* c :
         engine::Physics2D::overlapBox(at, box->size(), 0.0f, targetMask())) {
        // The item component may sit on a parent of the collider's object. When there is none,
        // SetFollow() ignores the null.
        if (c && c->gameObject())
            SetFollow(c->gameObject()->getComponentInParent<kit::MagneticItem>());
    }
}

void StickmanMagneticEnabler::onTriggerEnter2D(engine::Collider2D& other) {
    if (!enabled() || !other.gameObject())
        return;
    // The overlap query takes the layer mask itself; a trigger contact does not, so the mask is
    // applied by hand here.
    if (!engine::Layers::inMask(other.gameObject()->layer(), targetMask()))
        return;
    SetFollow(other.gameObject()->getComponentInParent<kit::MagneticItem>());
}

// With an empty list only type 0 passes. With 2 and 5 listed, type 5 passes and type 3 does not.
bool StickmanMagneticEnabler::Accepts(int typeId) const {
    return typeId == 0 || std::find(MagneticTypeIDs.begin(), MagneticTypeIDs.end(), typeId) !=
                              MagneticTypeIDs.end();
}

void StickmanMagneticEnabler::SetFollow(kit::MagneticItem* item) {
    if (!item || !Accepts(item->typeId()))
        return;
    // Overrides and target go in before startFollowing(), so the item sets off with them already
    // in place. With an override switched off, the item keeps its own value.
    if (OverrideFollowAcceleration)
        item->setFollowAcceleration(FollowAcceleration);
    if (OverrideFollowPositionSpeed)
        item->setFollowPositionSpeed(FollowPositionSpeed);
    item->setTarget(&transform());
    item->startFollowing();
}

}  // namespace game
