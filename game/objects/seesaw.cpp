/*
 * Turns the player's position on the plank into tilt. Contact callbacks count the player's touches
 * and rotate the plank in proportion to the distance from its middle, without regard to the limit.
 * onUpdate() then reads that rotation back, clamps it and, while the count is zero, adds the drift
 * left by the last contact.
 */
#include "game/objects/seesaw.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

void Seesaw::describe(engine::TypeBuilder<Seesaw>& t) {
    t.field("angleLimit", &Seesaw::angleLimit, "largest tilt either way, degrees")
        .field("smoothness", &Seesaw::smoothness,
               "degrees of tilt a physics step with the player at a plank end");
}

// The ends are measured once, from the plank's starting pose, and later contacts are placed
// against these values.
void Seesaw::onFirstFrame() {
    if (const auto* c = getComponent<engine::Collider2D>()) {
        const engine::Bounds b = c->bounds();
        leftBound = b.min().x;
        rightBound = b.max().x;
    }
    collisionCount = 0;
}

float Seesaw::angle() const {
    // fmod keeps the sign of its input, so -10 stays -10 here and becomes 350 below.
    float z = std::fmod(transform().eulerAngles().z, 360.0f);
    if (z < 0.0f)
        z += 360.0f;
    return z;
}

// With a limit of 20, a z of 30 becomes 20, 300 becomes 340, and 350 is kept. Drift moves away
// from level: at 0.5 with nobody on the plank, 10 becomes 10.5 and 350 becomes 349.5.
float Seesaw::SettledAngle(float z) const {
    float value = z;
    if (z > 180.0f && z < 360.0f - angleLimit)
        value = 360.0f - angleLimit;
    else if (z < 180.0f)
        value = std::min(z, angleLimit);
    if (collisionCount == 0 && std::abs(value) != angleLimit)
        value += value < 180.0f ? lastAngularVelocity : -lastAngularVelocity;
    return value;
}

void Seesaw::onUpdate() {
    transform().setEulerAngles({0.0f, 0.0f, SettledAngle(angle())});
}

void Seesaw::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->compareTag("Player"))
        ++collisionCount;
}

void Seesaw::onCollisionExit2D(const engine::Collision2D& collision) {
    // The floor at zero keeps an exit without a counted enter from making the count negative.
    if (collision.gameObject && collision.gameObject->compareTag("Player"))
        collisionCount = std::max(0, collisionCount - 1);
}

void Seesaw::onCollisionStay2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Player") || !collision.collider)
        return;
    const engine::Vector2 at = collision.transform->position().xy();
    const engine::Vector2 nearest = engine::Physics2D::closestPoint(at, *collision.collider);
    if (at.y <= nearest.y - kOnTopSlack)
        return;
    // A plank of no width has no ends to stand at.
    const float span = rightBound - leftBound;
    // Maps the plank to -1 at the left end, 0 in the middle and 1 at the right: with bounds -3 to
    // 3, x = 1.5 gives 0.5. Subtracting t below makes the right side turn clockwise.
    const float t = span > 0.0f ? (at.x - leftBound) / span * 2.0f - 1.0f : 0.0f;
    lastAngularVelocity = std::abs(t);
    const float z = transform().eulerAngles().z;
    transform().setEulerAngles({0.0f, 0.0f, z - t * smoothness});
}

}  // namespace game
