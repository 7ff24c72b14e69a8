#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A patroller walking between the first two of its waypoints: within half a unit of one it
// stops, waits, turns round and heads for the other. Later waypoints are never visited.
class EnemyFollowWaypoint : public engine::Component {
public:
    static constexpr float kArrivedWithin = 0.5f;

    static void describe(engine::TypeBuilder<EnemyFollowWaypoint>& t);

    // Empty when it has two waypoints to walk between, else what a map must fix.
    std::string ContentProblem() const;

    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;

    float speed = 2.0f;
    float waitTime = 1.0f;
    std::vector<engine::Ref<engine::Transform>> waypoint;
    int currentWaypoint = 1;
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    bool waiting = false;
    float currentSpeed = 0.0f;
    engine::Ref<engine::Animator> animator;

private:
    engine::Routine IEWait();
};

}  // namespace game
