/*
 * Walks a body back and forth by setting its horizontal velocity each frame towards the current
 * waypoint. On arrival onUpdate hands over to the IEWait routine, which rests, turns the creature
 * and picks the other waypoint. The two share `waiting`, which keeps onUpdate from driving the
 * body during the rest.
 */
#include "game/objects/enemy_follow_waypoint.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/math/quaternion.hpp"
#include "engine/types/type_builder.hpp"
#include "game/data/game_layers.hpp"

namespace game {

void EnemyFollowWaypoint::describe(engine::TypeBuilder<EnemyFollowWaypoint>& t) {
    t.field("speed", &EnemyFollowWaypoint::speed, "walking speed, units per second")
        .field("waitTime", &EnemyFollowWaypoint::waitTime, "seconds of rest at each waypoint")
        .field("waypoint", &EnemyFollowWaypoint::waypoint, "the two points it walks between")
        .field("animator", &EnemyFollowWaypoint::animator, "takes \"Speed\"");
}

std::string EnemyFollowWaypoint::ContentProblem() const {
    // The count alone is not enough: three entries with an empty first one still give the message,
    // ending "it lists 3".
    const bool two = waypoint.size() >= 2 && waypoint[0] && waypoint[1];
    if (two)
        return {};
    return fmt::format(
        "EnemyFollowWaypoint.waypoint: a patroller walks between the first two objects it lists; "
        "it lists {}",
        waypoint.size());
}

void EnemyFollowWaypoint::onCreate() {
    GameLayers::applyEnemyRule();
}

void EnemyFollowWaypoint::onFirstFrame() {
    currentWaypoint = 1;
    rigidbody2D = getComponent<engine::Rigidbody2D>();
    waiting = false;
}

void EnemyFollowWaypoint::onUpdate() {
    engine::Rigidbody2D* body = rigidbody2D.tryGet();
    const std::size_t index = static_cast<std::size_t>(currentWaypoint);
    const engine::Transform* target =
        index < waypoint.size() && index < 2 ? waypoint[index].tryGet() : nullptr;
    if (!body || !target)
        return;
    const float dx = target->position().x - transform().position().x;
    // Only x counts, so a waypoint's height is ignored. With the target at x 10, a creature at 7
    // walks right, and at 9.6 it has arrived.
    if (std::abs(dx) > kArrivedWithin) {
        if (!waiting)
            body->setVelocity({speed * (dx > 0.0f ? 1.0f : -1.0f), body->velocity().y});
    } else {
        // This runs on every frame spent near the waypoint; the `waiting` test in IEWait ends the
        // surplus routines at once.
        startRoutine(IEWait());
    }
    currentSpeed = std::abs(body->velocity().x);
    if (engine::Animator* a = animator.tryGet())
        a->setFloat("Speed", currentSpeed);
}

engine::Routine EnemyFollowWaypoint::IEWait() {
    if (waiting)
        co_return;
    waiting = true;
    if (engine::Rigidbody2D* body = rigidbody2D.tryGet())
        body->setVelocity({0.0f, 0.0f});
    co_await engine::waitSeconds(waitTime);
    transform().setRotation(transform().rotation() *
                            engine::Quaternion::euler({0.0f, 180.0f, 0.0f}));
    waiting = false;
    // Without the switch the creature would still be within range of its old target and would rest
    // again.
    currentWaypoint = currentWaypoint == 1 ? 0 : 1;
}

}  // namespace game
