/*
 * Runs the arrows through a cycle of rest, flight and return. The first frame parents the arrows
 * to the trap, records their resting places in arrowPos and starts the Volleys routine, which
 * calls Fire on a timer. Independently of that timer, onUpdate looks for arrows that were
 * deactivated and hands them to Reload. arrows and arrowPos are matched by index, so the two lists
 * must keep the same order.
 */
#include "game/objects/arrow_trap.hpp"

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/objects/trap_sound.hpp"

namespace game {

namespace {

engine::Collider2D* ColliderOf(engine::GameObject& arrow) {
    return arrow.getComponentInChildren<engine::Collider2D>(true);
}

}  // namespace

void ArrowTrap::describe(engine::TypeBuilder<ArrowTrap>& t) {
    t.enumField("shootMode", &ArrowTrap::shootMode, {"Single", "All"},
                "one of the first three arrows per volley, or all of them")
        .field("arrows", &ArrowTrap::arrows, "the arrows, bodies pointing along their right axis")
        .field("fire", &ArrowTrap::fire, "launcher animators, playing \"FireArrow\"")
        .field("projectileSpeed", &ArrowTrap::projectileSpeed, "impulse along an arrow's axis")
        .field("shootInterval", &ArrowTrap::shootInterval, "seconds between volleys")
        .field("delay", &ArrowTrap::delay, "seconds before the first volley")
        .field("arrowShoot", &ArrowTrap::arrowShoot, "clip played at each volley")
        .field("maxDistanceSFX", &ArrowTrap::maxDistanceSFX, "how far that clip is heard")
        .field("arrowPos", &ArrowTrap::arrowPos, "each arrow's resting local position");
}

std::string ArrowTrap::ContentProblem() const {
    if (shootMode == ShootMode::Single && static_cast<int>(arrows.size()) < kSingleChoices)
        return fmt::format(
            "ArrowTrap.arrows: shootMode Single picks among the first {} arrows; "
            "the trap has {}",
            kSingleChoices, arrows.size());
    return {};
}

void ArrowTrap::onFirstFrame() {
    for (const engine::Ref<engine::Animator>& ref : fire) {
        if (engine::Animator* launcher = ref.tryGet())
            launcher->play("FireArrow", engine::Random::range(0.0f, 1.0f));
    }
    // Emptied first, so the list ends up with one entry for each arrow slot whatever it held
    // before.
    arrowPos.clear();
    for (const engine::Ref<engine::GameObject>& ref : arrows) {
        engine::GameObject* arrow = ref.tryGet();
        if (!arrow) {
            // A missing arrow still gets an entry; without it each later arrow would return to its
            // neighbour's place.
            arrowPos.emplace_back();
            continue;
        }
        // Arrows placed beside the trap join it where they are, so they aim with its rotation.
        if (arrow->parent() != gameObject())
            arrow->transform().setParent(&transform(), true);
        // Read after the parenting, so the position is relative to the trap, as Reload expects.
        arrowPos.push_back(arrow->transform().localPosition());
    }
    if (const std::string problem = ContentProblem(); !problem.empty())
        engine::Log::error("ArrowTrap on '{}': {}; it never shoots", gameObject()->name(), problem);
    else
        startRoutine(Volleys());
}

engine::Routine ArrowTrap::Volleys() {
    // With delay 1 and shootInterval 2 the volleys come at about 1, 3 and 5 seconds.
    co_await engine::waitSeconds(delay);
    while (true) {
        TrapSound::Play3D(arrowShoot, transform().position(), maxDistanceSFX);
        Fire();
        co_await engine::waitSeconds(shootInterval);
    }
}

void ArrowTrap::Fire() {
    // Counts calls, including those in which no arrow could be shot.
    ++volleys_;
    if (shootMode == ShootMode::Single) {
        // Fire is public and can be called without the check in onFirstFrame, so the size is
        // tested again before indexing.
        if (static_cast<int>(arrows.size()) < kSingleChoices)
            return;
        if (engine::GameObject* arrow = arrows[engine::Random::range(0, kSingleChoices)].tryGet())
            Shoot(*arrow);
        return;
    }
    for (const engine::Ref<engine::GameObject>& ref : arrows) {
        if (engine::GameObject* arrow = ref.tryGet())
            Shoot(*arrow);
    }
}

void ArrowTrap::Shoot(engine::GameObject& arrow) const {
    auto* body = arrow.getComponent<engine::Rigidbody2D>();
    if (body) {
        // The world-space axis, so turning the trap turns the shot. As an impulse, the speed
        // gained depends on mass: 12 gives a body of mass 1 a change of 12 units per second, and
        // one of mass 2 only 6.
        const engine::Vector3 right = arrow.transform().right();
        body->addForce(engine::Vector2{right.x, right.y} * projectileSpeed,
                       engine::ForceMode2D::Impulse);
    }
    if (engine::Collider2D* collider = ColliderOf(arrow))
        collider->setEnabled(true);
}

void ArrowTrap::onUpdate() {
    // Bounded by both lists, since arrows is public and may have grown after the positions were
    // recorded.
    for (std::size_t i = 0; i < arrows.size() && i < arrowPos.size(); ++i) {
        engine::GameObject* arrow = arrows[i].tryGet();
        if (arrow && !arrow->activeInHierarchy())
            Reload(*arrow, arrowPos[i]);
    }
}

void ArrowTrap::Reload(engine::GameObject& arrow, engine::Vector3 at) const {
    arrow.setActive(true);
    if (auto* body = arrow.getComponent<engine::Rigidbody2D>()) {
        // Leftover motion would carry the arrow away from its resting place.
        body->setVelocity({});
        body->setAngularVelocity(0.0f);
    }
    // Stays off until Shoot enables it, so a waiting arrow touches nothing.
    if (engine::Collider2D* collider = ColliderOf(arrow))
        collider->setEnabled(false);
    engine::Transform& t = arrow.transform();
    t.setLocalPosition(at);
    // Zero in local terms means aligned with the trap: on a trap turned by 90 degrees the arrow
    // points up, not right.
    t.setLocalEulerAngles({});
    t.setLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace game
