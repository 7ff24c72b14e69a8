/*
 * Moves a character by its own speed, using raycasts instead of the physics solver to stop it at
 * walls, floors and ceilings. Each late update first shifts it along with the ground found in the
 * previous frame, then applies gravity and turns speed into a displacement. The horizontal pass
 * trims that displacement or bends it up a slope, and the vertical pass works from the result, so
 * their order matters. Contacts are rebuilt on each move, and the ground's position is stored last
 * for the next frame's carry.
 */
#include "kit/controller/raycast_controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/time.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/characters/character.hpp"

namespace kit {

namespace {

constexpr float kDegrees = 57.29578f;

// Between the surface normal and straight up.
float slopeOf(engine::Vector2 normal) {
    // A normal of (0, 1) gives 0 degrees, (1, 0) gives 90 and a ceiling's (0, -1) gives 180. A
    // zero normal counts as a vertical wall, and the clamp keeps rounding from handing acos a
    // value outside its domain.
    const float len = normal.magnitude();
    if (len <= 0.0f)
        return 90.0f;
    return std::acos(std::clamp(normal.y / len, -1.0f, 1.0f)) * kDegrees;
}

}  // namespace

RaycastController::RaycastController() = default;

void RaycastController::describe(engine::TypeBuilder<RaycastController>& t) {
    t.field("gravity", &RaycastController::gravity_, "units per second squared, negative down")
        .field("maxFallSpeed", &RaycastController::maxFallSpeed_)
        .field("maxSlopeAngle", &RaycastController::maxSlopeAngle_, "degrees walkable")
        .field("skinWidth", &RaycastController::skin_)
        .field("horizontalRays", &RaycastController::horizontalRays_)
        .field("verticalRays", &RaycastController::verticalRays_)
        .field("collisionsOn", &RaycastController::collisions_)
        .field("gravityActive", &RaycastController::gravityActive_)
        .field("obstacleLayers", &RaycastController::obstacleLayers_, "layer names it stops on")
        .field("oneWayLayers", &RaycastController::oneWayLayers_,
               "layer names that stop it only from above")
        .method("ResetState", &RaycastController::resetState);
}

// A pinned mask wins over the layer names.
std::uint32_t RaycastController::obstacleMask() const {
    return obstaclePinned_ ? *obstaclePinned_ : obstacleLayers_.mask(*this, "obstacleLayers");
}

std::uint32_t RaycastController::oneWayMask() const {
    return oneWayPinned_ ? *oneWayPinned_ : oneWayLayers_.mask(*this, "oneWayLayers");
}

engine::Collider2D* RaycastController::standingOnCollider() const {
    return ground_.tryGet();
}

engine::GameObject* RaycastController::standingOn() const {
    engine::Collider2D* c = ground_.tryGet();
    return c ? c->gameObject() : nullptr;
}

void RaycastController::setCollisionsOn(bool on) {
    collisions_ = on;
    // Contacts go at once rather than at the next move, so readers see none and carry() has no
    // ground to follow.
    if (!on) {
        left_ = right_ = above_ = below_ = false;
        ground_.reset();
    }
}

// groundPosition_ can stay as it is: carry() reads it only while there is a ground, and
// rememberGround() rewrites it after the move that finds one.
void RaycastController::resetState() {
    speed_ = worldSpeed_ = groundVelocity_ = {};
    left_ = right_ = above_ = below_ = climbing_ = false;
    groundAngle_ = 0.0f;
    ground_.reset();
}

void RaycastController::onCreate() {
    engine::GameObject& o = *gameObject();
    // As a trigger the box is not pushed about by the physics solver, which would compete with the
    // position set in move(). It also makes cast() of other such characters pass through this one.
    if (auto* box = o.getComponent<engine::BoxCollider2D>())
        box->setTrigger(true);
    // A body that is already there keeps its own settings.
    if (!o.getComponent<engine::Rigidbody2D>()) {
        auto* body = o.addComponent<engine::Rigidbody2D>();
        body->setGravityScale(0.0f);
        body->setFreezeRotation(true);
    }
}

RaycastController::Box RaycastController::box() const {
    const engine::Transform& t = transform();
    const engine::Vector3 scale = t.lossyScale();
    // Extents need the absolute scale, while the offset keeps the sign so that it mirrors with a
    // flipped character. At scale (-2, 1), a 1 by 2 box with offset (0.5, 0) gets half extents (1,
    // 1) and a centre 1 unit to the left. Without a collider a unit box stands in.
    const engine::Vector2 s{std::abs(scale.x), std::abs(scale.y)};
    engine::Vector2 size{1.0f, 1.0f};
    engine::Vector2 offset;
    if (auto* c = getComponent<engine::BoxCollider2D>()) {
        size = c->size();
        offset = c->offset();
    }
    return {t.position().xy() + engine::Vector2::scale(offset, {scale.x, scale.y}),
            engine::Vector2::scale(size, s) * 0.5f};
}

bool RaycastController::cast(engine::Vector2 origin, engine::Vector2 direction, float length,
                             std::uint32_t mask, Hit& hit) const {
    // Room for several hits, because the ray starts inside the character's own box and may cross
    // triggers before reaching something solid. When nothing qualifies, hit is left untouched.
    std::array<engine::RaycastHit2D, 8> hits;
    const int n = engine::Physics2D::raycast(origin, direction, hits, length, mask);
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit2D& h = hits[static_cast<std::size_t>(i)];
        engine::Collider2D* c = h.collider;
        // A ray that starts inside a shape says nothing about where its surface is.
        if (c->isTrigger() || c->gameObject() == gameObject() || h.distance <= 0.0f)
            continue;
        hit = {h.distance, h.normal, c};
        return true;
    }
    return false;
}

void RaycastController::probeSide(const Box& b, float direction) {
    const std::uint32_t mask = obstacleMask() & ~oneWayMask();
    // horizontal() leaves a gap of one skin width to a wall, so the probe reaches a second one
    // beyond that to keep reporting the wall while the character stands still.
    const float length = b.half.x + 2.0f * skin_;
    // At least two rays, since the spacing divides by n - 1. They run from one skin above the feet
    // to one skin below the top, which keeps the floor and ceiling from reading as walls.
    const int n = std::max(horizontalRays_, 2);
    for (int i = 0; i < n; ++i) {
        const float y =
            b.centre.y - b.half.y + skin_ +
            (2.0f * (b.half.y - skin_)) * static_cast<float>(i) / static_cast<float>(n - 1);
        Hit hit;
        if (cast({b.centre.x, y}, {direction, 0.0f}, length, mask, hit) &&
            slopeOf(hit.normal) > maxSlopeAngle_) {
            (direction < 0.0f ? left_ : right_) = true;
            return;
        }
    }
}

void RaycastController::horizontal(const Box& b, engine::Vector2& delta) {
    // Without sideways motion nothing needs trimming, but both sides are still probed so that the
    // wall flags stay true at rest.
    if (delta.x == 0.0f) {
        probeSide(b, -1.0f);
        probeSide(b, 1.0f);
        return;
    }
    const float dir = delta.x < 0.0f ? -1.0f : 1.0f;
    const float wanted = std::abs(delta.x);
    const std::uint32_t mask = obstacleMask() & ~oneWayMask();
    const float length = b.half.x + wanted + skin_;
    const int n = std::max(horizontalRays_, 2);
    float allowed = wanted;
    bool blocked = false;
    for (int i = 0; i < n; ++i) {
        const float y =
            b.centre.y - b.half.y + skin_ +
            (2.0f * (b.half.y - skin_)) * static_cast<float>(i) / static_cast<float>(n - 1);
        Hit hit;
        if (!cast({b.centre.x, y}, {dir, 0.0f}, length, mask, hit))
            continue;
        const float angle = slopeOf(hit.normal);
        // The distance free to travel while still leaving one skin. With a half width of 0.5, a
        // skin of 0.02 and a hit at 0.62 the gap is 0.10, so a wanted 0.3 is cut to 0.1. Inside
        // the skin the gap is negative and the move becomes a small push back out.
        const float gap = hit.distance - b.half.x - skin_;
        // Only the lowest ray can start a climb, as it is the one that meets the foot of a slope.
        if (i == 0 && angle <= maxSlopeAngle_) {
            // Walk up: the part of the move past the foot of the slope goes along it.
            const float before = std::max(gap, 0.0f);
            const float along = wanted - before;
            if (along > 0.0f) {
                // On a 30 degree slope with 0.5 wanted and a gap of 0.1, the remaining 0.4 becomes
                // a rise of 0.2 and about 0.35 forward, so the pace along the slope matches the
                // pace on the flat.
                const float rad = angle / kDegrees;
                const float rise = std::sin(rad) * along;
                // A faster upward move, such as a jump, keeps its own height instead of being
                // pulled down to the slope's.
                if (delta.y <= rise) {
                    delta.y = rise;
                    allowed = std::min(allowed, before + std::cos(rad) * along);
                    climbing_ = true;
                    below_ = true;
                    groundAngle_ = angle;
                    ground_ = hit.collider;
                    continue;
                }
            }
        }
        // Higher rays meet the same slope further up; those hits must not stop the climb, though a
        // steeper surface still does.
        if (climbing_ && angle <= maxSlopeAngle_)
            continue;
        if (gap < allowed) {
            allowed = gap;
            blocked = true;
        }
    }
    if (blocked) {
        (dir < 0.0f ? left_ : right_) = true;
        speed_.x = 0.0f;
    }
    delta.x = dir * allowed;
}

void RaycastController::vertical(const Box& b, engine::Vector2& delta, bool snap) {
    // Rays start at the column the horizontal pass settled on, so the feet are tested where they
    // will be.
    const float x0 = b.centre.x + delta.x;
    const int n = std::max(verticalRays_, 2);
    auto rayX = [&](int i) {
        return x0 - b.half.x + skin_ +
               (2.0f * (b.half.x - skin_)) * static_cast<float>(i) / static_cast<float>(n - 1);
    };
    // A climb also arrives here with a positive delta.y; returning from this branch keeps the
    // ground that horizontal() recorded. One-way layers are masked out so that the character can
    // rise through them.
    if (delta.y > 0.0f) {
        const std::uint32_t mask = obstacleMask() & ~oneWayMask();
        const float length = b.half.y + delta.y + skin_;
        for (int i = 0; i < n; ++i) {
            Hit hit;
            if (!cast({rayX(i), b.centre.y}, {0.0f, 1.0f}, length, mask, hit))
                continue;
            const float gap = hit.distance - b.half.y - skin_;
            if (gap < delta.y) {
                delta.y = std::max(gap, 0.0f);
                above_ = true;
            }
        }
        if (above_ && speed_.y > 0.0f)
            speed_.y = 0.0f;
        return;
    }
    const std::uint32_t oneWay = oneWayMask();
    const std::uint32_t mask = obstacleMask() | oneWay;
    // Walking down a slope keeps the feet on it instead of stepping off into the air.
    const float extra =
        snap ? std::abs(delta.x) * std::tan(maxSlopeAngle_ / kDegrees) + skin_ : 0.0f;
    const float reach = -delta.y + extra;
    const float length = b.half.y + reach + skin_;
    bool found = false;
    float best = 0.0f;
    Hit bestHit;
    for (int i = 0; i < n; ++i) {
        Hit hit;
        if (!cast({rayX(i), b.centre.y}, {0.0f, -1.0f}, length, mask, hit))
            continue;
        // The vertical shift that puts the feet one skin above the surface, negative for down.
        // With a half height of 1 and a skin of 0.02, a hit at 1.12 gives -0.10 and one at 0.95
        // lifts by 0.07. For a one-way platform, more than a skin means the feet are already below
        // its top.
        const float need = b.half.y + skin_ - hit.distance;
        const bool isOneWay = (oneWay >> hit.collider->gameObject()->layer()) & 1u;
        // A one-way platform only holds what comes down onto it.
        if (isOneWay && need > skin_)
            continue;
        // A surface beyond the planned fall is reached only by snapping, which must not pull the
        // character onto a slope too steep to walk.
        if (need < delta.y && slopeOf(hit.normal) > maxSlopeAngle_)
            continue;
        // The largest shift belongs to the highest surface, so no ray's ground ends up above the
        // feet.
        if (!found || need > best) {
            found = true;
            best = need;
            bestHit = hit;
        }
    }
    // No ground: the planned fall stands and below_ stays false.
    if (!found)
        return;
    delta.y = best;
    below_ = true;
    groundAngle_ = slopeOf(bestHit.normal);
    ground_ = bestHit.collider;
    if (speed_.y < 0.0f)
        speed_.y = 0.0f;
}

void RaycastController::move(engine::Vector2 delta) {
    engine::Transform& t = transform();
    // Read before the contacts are cleared, as snapping depends on the previous move's ground.
    const bool wasGrounded = grounded();
    left_ = right_ = above_ = below_ = climbing_ = false;
    groundAngle_ = 0.0f;
    ground_.reset();
    if (collisions_) {
        const Box b = box();
        horizontal(b, delta);
        // Snapping down only while walking, never on the way up from a jump.
        vertical(b, delta, wasGrounded && delta.y <= 0.0f && !climbing_);
    }
    t.setPosition(t.position() + engine::Vector3(delta));
}

void RaycastController::carry(float dt) {
    groundVelocity_ = {};
    engine::Collider2D* g = ground_.tryGet();
    if (!g || !g->gameObject())
        return;
    const engine::Vector2 now = g->transform().position().xy();
    // Ground that went from x 2 to 2.1 in 0.02 seconds shifts the rider by 0.1 and, without a
    // rigidbody, counts as moving at 5 units per second. That velocity feeds only worldSpeed_;
    // adding it to speed_ would carry the rider twice.
    const engine::Vector2 moved = now - groundPosition_;
    if (moved.sqrMagnitude() > 0.0f) {
        engine::Transform& t = transform();
        t.setPosition(t.position() + engine::Vector3(moved));
    }
    if (engine::Rigidbody2D* body = g->attachedRigidbody())
        groundVelocity_ = body->velocity();
    else
        groundVelocity_ = moved / dt;
}

void RaycastController::rememberGround() {
    if (engine::Collider2D* g = ground_.tryGet())
        groundPosition_ = g->transform().position().xy();
}

void RaycastController::onLateUpdate() {
    const float dt = engine::Time::deltaTime();
    // A paused frame has no motion to work out, and carry() divides by dt.
    if (dt <= 0.0f)
        return;
    // Comes before the move so that its rays start from where the ground has brought the
    // character.
    carry(dt);
    // The dead do not walk on; what asked for the speed no longer runs to take it back.
    if (const auto* c = getComponent<Character>(); c && c->condition() == ConditionState::Dead)
        speed_.x = 0.0f;
    if (gravityActive_) {
        speed_.y += gravity_ * dt;
        // Only falling is capped; upward speed is not limited here.
        speed_.y = std::max(speed_.y, -maxFallSpeed_);
    }
    move(speed_ * dt);
    // While climbing, vertical() returns early and leaves a negative speed; without this, gravity
    // would pile up over the whole slope and be released at its top.
    if (below_ && speed_.y < 0.0f)
        speed_.y = 0.0f;
    worldSpeed_ = speed_ + groundVelocity_;
    // Stored after the move because ground_ may be a new collider, and comparing it with the old
    // one's position would throw the character across the gap.
    rememberGround();
    // A body at rest falls asleep and would miss trigger zones switched on around it.
    if (auto* body = getComponent<engine::Rigidbody2D>())
        body->wakeUp();
}

}  // namespace kit
