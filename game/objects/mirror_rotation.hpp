#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A handle on a short rail that turns a mirror: its local x is held to [-1, 1] and the mirror
// turns from +angleLimit at one end to -angleLimit at the other. Figures push it by walking
// against it; a pointer pressed on it drags it along the rail.
class MirrorRotation : public engine::Component {
public:
    static constexpr float kTravel = 1.0f;
    // How far from the handle's middle a press still takes hold of it.
    static constexpr float kGrabRadius = 0.6f;

    static void describe(engine::TypeBuilder<MirrorRotation>& t);

    void onUpdate() override;

    engine::Ref<engine::Transform> connectMirror;
    float angleLimit = 45.0f;

private:
    void Drag();

    bool dragging_ = false;
    // Where on the handle the pointer took hold, along the rail.
    float grab_ = 0.0f;
};

}  // namespace game
