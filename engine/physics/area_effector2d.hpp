#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

// Pushes the dynamic bodies that overlap the trigger colliders of its object with a constant
// force (fans, wind). Off while it is disabled or its colliders are; bodies whose colliders'
// layers are not in the mask are left alone. The angle is relative to the object's rotation
// unless useGlobalAngle is set.
class AreaEffector2D final : public Component {
public:
    AreaEffector2D() = default;
    AreaEffector2D(const AreaEffector2D& other);
    ~AreaEffector2D() override;

    static void describe(TypeBuilder<AreaEffector2D>& t);

    float forceAngle() const { return forceAngle_; }
    void setForceAngle(float degrees) { forceAngle_ = degrees; }
    float forceMagnitude() const { return forceMagnitude_; }
    void setForceMagnitude(float f) { forceMagnitude_ = f; }
    bool useGlobalAngle() const { return useGlobalAngle_; }
    void setUseGlobalAngle(bool on) { useGlobalAngle_ = on; }
    std::uint32_t colliderMask() const { return colliderMask_; }
    void setColliderMask(std::uint32_t mask) { colliderMask_ = mask; }
    // Applied at each body's centre of mass, so it does not spin them.
    Vector2 worldForce() const;

    void onEnable() override;
    void onDisable() override;

private:
    float forceAngle_ = 90.0f;
    float forceMagnitude_ = 10.0f;
    bool useGlobalAngle_ = false;
    std::uint32_t colliderMask_ = 0xFFFFFFFFu;
    int worldSlot_ = -1;

    friend class PhysicsWorld;
};

}  // namespace engine
