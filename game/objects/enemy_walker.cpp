/*
 * Moves a walker by writing its position directly, then casts a ray ahead for walls. A hit starts
 * IEChangeDirection, which halts the walker, waits for the subclass's turnSeconds and sends it
 * back the other way. `direction` is -1 for left, 1 for right and 0 while turning, and
 * SetDirection passes it to the animator.
 */
#include "game/objects/enemy_walker.hpp"

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/types/type_builder.hpp"
#include "game/data/game_layers.hpp"
#include "kit/debug/debug_casts.hpp"

namespace game {

namespace {

constexpr std::uint32_t kWalls =
    (1u << GameLayers::kPlatforms) | (1u << GameLayers::kMovingPlatforms);

}  // namespace

void EnemyWalker::describe(engine::TypeBuilder<EnemyWalker>& t) {
    t.field("speed", &EnemyWalker::speed, "walking speed, units per second")
        .field("animator", &EnemyWalker::animator, "takes \"Direction\"");
}

void EnemyWalker::onCreate() {
    GameLayers::applyEnemyRule();
}

void EnemyWalker::onFirstFrame() {
    // The starting direction comes from how the map turned the object: a Y rotation of 0 gives -1,
    // 180 gives 1.
    SetDirection(std::abs(transform().eulerAngles().y) < 1.0f ? -1 : 1);
    changingDirection = false;
}

void EnemyWalker::onUpdate() {
    engine::Transform& t = transform();
    if (!holdsStill()) {
        const float step =
            static_cast<float>(direction) * speed * static_cast<float>(engine::Time::deltaTime());
        t.setPosition(t.position() + engine::Vector3::right() * step);
    }
    const engine::Vector3 eye = t.position() + engine::Vector3::up() * kEyeHeight;
    const engine::Vector3 ahead = -t.right();
    const engine::RaycastHit2D hit =
        kit::DebugCasts::rayCast(eye.xy(), ahead.xy(), kLookAhead, kWalls);
    // The wall stays in view during the rest, so without the flag each frame would start another
    // turn.
    if (hit && !changingDirection)
        startRoutine(IEChangeDirection());
}

engine::Routine EnemyWalker::IEChangeDirection() {
    changingDirection = true;
    // Saved first because SetDirection(0) overwrites it, and negating 0 would leave the walker
    // standing.
    const int was = direction;
    SetDirection(0);
    co_await engine::waitSeconds(turnSeconds());
    direction = -was;
    const engine::Vector3 e = transform().eulerAngles();
    transform().setEulerAngles({0.0f, e.y + 180.0f, 0.0f});
    SetDirection(direction);
    changingDirection = false;
}

void EnemyWalker::SetDirection(int d) {
    direction = d;
    if (engine::Animator* a = animator.tryGet())
        a->setInteger("Direction", d);
}

}  // namespace game
