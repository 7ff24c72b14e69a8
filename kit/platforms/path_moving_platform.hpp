#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

enum class CycleOption { BackAndForth, Loop, OnlyOnce };

// A platform that travels along points given relative to where it starts, at a set speed,
// pausing at each point. It is a kinematic body moved by velocity in the physics steps, so
// bodies resting on it are carried by contact and kit movers follow it as their ground.
//
// On its own it cycles through the points (back and forth, looping, or once). Asked to move
// towards the end it travels to the last point and stops there; towards the start, to the
// first. On such a trip, a request for the end it is heading to changes nothing and one for
// the other end turns it back the way it came. A speed of 0
// holds it where it is; giving the speed back carries on.
class PathMovingPlatform : public engine::Component {
public:
    static void describe(engine::TypeBuilder<PathMovingPlatform>& t);

    const std::vector<engine::Vector2>& pathPoints() const { return points_; }
    void setPathPoints(std::vector<engine::Vector2> points);
    // World position of a path point.
    engine::Vector3 pointPosition(int index) const;

    float movementSpeed() const { return speed_; }
    void setMovementSpeed(float s) { speed_ = s; }
    // Velocity over the last step; zero while still or pausing.
    engine::Vector3 currentSpeed() const { return currentSpeed_; }
    CycleOption cycleOption() const { return cycle_; }
    void setCycleOption(CycleOption c) { cycle_ = c; }
    float pauseAtPoints() const { return pause_; }
    void setPauseAtPoints(float seconds) { pause_ = seconds; }
    bool moveOnStart() const { return moveOnStart_; }
    void setMoveOnStart(bool on) { moveOnStart_ = on; }

    void moveTowardsEnd();
    void moveTowardsStart();
    // On its way somewhere (a pause between points included).
    bool moving() const { return mode_ != Mode::Stopped; }
    // The last point reached and the one it heads for.
    int currentPoint() const { return current_; }
    int targetPoint() const { return target_; }

    void onCreate() override;
    void onFirstFrame() override { begin(); }
    void onPhysicsStep() override;

private:
    enum class Mode { Stopped, Cycling, ToEnd, ToStart };
    void begin();
    void arrive();
    void travel(Mode mode);
    int last() const { return static_cast<int>(points_.size()) - 1; }

    std::vector<engine::Vector2> points_{{0.0f, 0.0f}, {5.0f, 0.0f}};
    float speed_ = 3.0f;
    CycleOption cycle_ = CycleOption::BackAndForth;
    float pause_ = 0.0f;
    bool moveOnStart_ = true;

    bool begun_ = false;
    engine::Vector3 origin_;
    engine::Vector2 position_;
    Mode mode_ = Mode::Stopped;
    int current_ = 0;
    int target_ = 0;
    int direction_ = 1;
    float waitLeft_ = 0.0f;
    engine::Vector3 currentSpeed_;
};

}  // namespace kit
