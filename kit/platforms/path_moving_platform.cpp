/*
 * Moves a platform along its points, with mode_, current_, target_ and direction_ as the state of
 * the trip. onPhysicsStep() spends the distance one step allows and calls arrive() at a point,
 * which chooses the next target, starts the pause or stops. travel() redirects the same state for
 * trips to either end. begin() has to fix the origin before any of this, so both travel() and
 * onPhysicsStep() call it first.
 */
#include "kit/platforms/path_moving_platform.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_builder.hpp"

namespace kit {

void PathMovingPlatform::describe(engine::TypeBuilder<PathMovingPlatform>& t) {
    t.field("pathPoints", &PathMovingPlatform::points_, "relative to the start position")
        .field("movementSpeed", &PathMovingPlatform::speed_, "units per second; 0 waits")
        .enumField("cycleOption", &PathMovingPlatform::cycle_, {"BackAndForth", "Loop", "OnlyOnce"})
        .field("pauseAtPoints", &PathMovingPlatform::pause_, "seconds")
        .field("moveOnStart", &PathMovingPlatform::moveOnStart_)
        .method("MoveTowardsEnd", &PathMovingPlatform::moveTowardsEnd)
        .method("MoveTowardsStart", &PathMovingPlatform::moveTowardsStart);
}

void PathMovingPlatform::onCreate() {
    auto* body = getComponent<engine::Rigidbody2D>();
    if (!body)
        body = gameObject()->addComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::RigidbodyType2D::Kinematic);
}

void PathMovingPlatform::setPathPoints(std::vector<engine::Vector2> points) {
    points_ = std::move(points);
    // An empty list makes last() -1; the inner max keeps the upper bound at 0, as clamp needs a
    // range that is not reversed. Cutting five points to two turns a target of 4 into 1.
    current_ = std::clamp(current_, 0, std::max(last(), 0));
    target_ = std::clamp(target_, 0, std::max(last(), 0));
}

engine::Vector3 PathMovingPlatform::pointPosition(int index) const {
    // Once begun, the origin stays fixed; reading the live position would make the points travel
    // with the platform. An index outside the list gives the origin itself.
    const engine::Vector3 o = begun_ ? origin_ : transform().position();
    if (index < 0 || index > last())
        return o;
    const engine::Vector2 p = points_[static_cast<std::size_t>(index)];
    return {o.x + p.x, o.y + p.y, o.z};
}

void PathMovingPlatform::begin() {
    if (begun_)
        return;
    begun_ = true;
    origin_ = transform().position();
    // Needs begun_ and origin_ set above, since pointPosition() reads both. A first point other
    // than zero puts the platform there at once.
    position_ = pointPosition(0).xy();
    current_ = target_ = 0;
    direction_ = 1;
    if (moveOnStart_ && points_.size() > 1) {
        mode_ = Mode::Cycling;
        target_ = 1;
    }
}

void PathMovingPlatform::travel(Mode mode) {
    begin();
    if (points_.size() < 2)
        return;
    if (mode_ == Mode::ToEnd || mode_ == Mode::ToStart) {
        // Already heading there: a switch that asks again every frame changes nothing.
        if (mode_ == mode)
            return;
        // Back the way it came: the point it left becomes the goal.
        mode_ = mode_ == Mode::ToEnd ? Mode::ToStart : Mode::ToEnd;
        direction_ = -direction_;
        // Heading from 1 to 2 and turned back, it now comes from 2 and heads for 1.
        std::swap(current_, target_);
        waitLeft_ = 0.0f;
        return;
    }
    const int goal = mode == Mode::ToEnd ? last() : 0;
    // current_ alone is not enough: it still names the last point reached after the platform has
    // left it. The squared limit means within 0.0001 units.
    const bool there =
        current_ == goal && (position_ - pointPosition(goal).xy()).sqrMagnitude() < 1e-8f;
    if (there) {
        mode_ = Mode::Stopped;
        return;
    }
    mode_ = mode;
    direction_ = mode == Mode::ToEnd ? 1 : -1;
    // From between two points (a stopped cycle) head for the nearer one on the way.
    if (mode_ == Mode::ToEnd)
        target_ = std::min(std::max(current_, target_), last());
    else
        target_ = std::max(std::min(current_, target_), 0);
    // A platform at rest has both indices equal. At point 3 of 0 to 3 and sent to the start, it
    // gets 3 + -1 = 2.
    if (target_ == current_)
        target_ = std::clamp(current_ + direction_, 0, last());
    waitLeft_ = 0.0f;
}

void PathMovingPlatform::moveTowardsEnd() {
    travel(Mode::ToEnd);
}

void PathMovingPlatform::moveTowardsStart() {
    travel(Mode::ToStart);
}

void PathMovingPlatform::arrive() {
    current_ = target_;
    switch (mode_) {
        case Mode::ToEnd:
        case Mode::ToStart:
            // The stop returns before the pause is set, and target_ stays equal to current_.
            if (current_ == (mode_ == Mode::ToEnd ? last() : 0)) {
                mode_ = Mode::Stopped;
                return;
            }
            target_ = current_ + direction_;
            break;
        case Mode::Cycling:
            if (cycle_ == CycleOption::Loop) {
                // With three points, 2 leads to (2 + 1) % 3 = 0, so it goes straight from the last
                // point to the first.
                target_ = (current_ + 1) % static_cast<int>(points_.size());
            } else if (cycle_ == CycleOption::OnlyOnce) {
                if (current_ == last()) {
                    mode_ = Mode::Stopped;
                    return;
                }
                target_ = current_ + 1;
            } else {
                // At an end the next index would leave the list, so the direction flips first: at
                // 2 of 0 to 2, 3 is too high and the target becomes 1.
                if (current_ + direction_ < 0 || current_ + direction_ > last())
                    direction_ = -direction_;
                target_ = current_ + direction_;
            }
            break;
        case Mode::Stopped:
            return;
    }
    waitLeft_ = pause_;
}

void PathMovingPlatform::onPhysicsStep() {
    begin();
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Vector2 from = position_;
    // A speed of 0 also holds the pause countdown. The target test keeps a platform with no points
    // still.
    if (mode_ != Mode::Stopped && speed_ > 0.0f && target_ >= 0 && target_ <= last()) {
        if (waitLeft_ > 0.0f) {
            waitLeft_ -= dt;
        } else {
            // What is left of the step after reaching a point goes on to the next one.
            float budget = speed_ * dt;
            // Points that coincide use up no budget, so the number of passes is limited; two
            // points allow three. At speed 3 and a step of 0.02 the budget is 0.06: a point 0.04
            // away leaves 0.02 for the next stretch.
            for (int guard = 0; guard <= last() + 1 && budget > 0.0f; ++guard) {
                const engine::Vector2 goal = pointPosition(target_).xy();
                const engine::Vector2 d = goal - position_;
                const float left = d.magnitude();
                // The small tolerance counts a point just out of reach through rounding as
                // reached.
                if (left > budget + 1e-5f) {
                    position_ += d * (budget / left);
                    break;
                }
                position_ = goal;
                budget -= left;
                arrive();
                if (mode_ == Mode::Stopped || waitLeft_ > 0.0f)
                    break;
            }
        }
    }
    // Taken from the distance really covered, so a step cut short by a stop reports less than
    // speed_. The jump to the first point in begin() is not counted, as from is read after it.
    const engine::Vector2 v = (position_ - from) / dt;
    currentSpeed_ = engine::Vector3(v);
    if (auto* body = getComponent<engine::Rigidbody2D>())
        body->movePosition(position_);
    else
        transform().setPosition({position_.x, position_.y, transform().position().z});
}

}  // namespace kit
