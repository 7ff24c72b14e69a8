#pragma once

#include "engine/physics/joint2d.hpp"

namespace engine {

// Keeps the anchors at a distance: a rod, or a rope when maxDistanceOnly lets them come closer.
// Its connected anchor is not placed on the anchor by default (that would make the distance 0):
// without a connected body it is a point of the world, the origin unless set.
class DistanceJoint2D final : public Joint2D {
public:
    DistanceJoint2D() { setAutoConfigureConnectedAnchor(false); }
    static void describe(TypeBuilder<DistanceJoint2D>& t);

    float distance() const { return distance_; }
    void setDistance(float d);
    // Takes the anchors' distance when the joint is made.
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void setAutoConfigureDistance(bool on) { autoConfigureDistance_ = on; }
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void setMaxDistanceOnly(bool on);
    // Current anchor distance; 0 when not live.
    float currentDistance() const;

private:
    b2Joint* create(PhysicsWorld& world, const Frame& frame) override;

    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
