/*
 * Sets up what the camera tests share: a real camera with its brain at z = -10, looking towards
 * the plane z = 0, and a target at the origin. Tests add virtual cameras, move the target, call
 * step() and compare positions with a small tolerance.
 */
#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/camera.hpp"
#include "packages/camera/camera_brain.hpp"
#include "packages/camera/camera_confiner.hpp"
#include "packages/camera/framing_transposer.hpp"
#include "packages/camera/virtual_camera.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace vcam::test {

// A running app with a real camera and its brain, and a target to follow. The view is twice as
// wide as high so that widths come out round.
class CameraFixture : public engine::test::EngineFixture {
public:
    static constexpr float kAspect = 2.0f;
    // A quarter is exact in binary, so four steps make exactly one second and blends end on the
    // expected frame.
    static constexpr double kStep = 0.25;

    CameraFixture() {
        camera->setAspect(kAspect);
        cameraObject->transform().setPosition({0.0f, 0.0f, -10.0f});
    }

    void step(int n = 1, double seconds = kStep) { frames(n, seconds); }

    // The returned pointer belongs to the new game object and is gone once that object is
    // destroyed.
    VirtualCamera* addVirtualCamera(const std::string& name, int priority,
                                    engine::Vector3 position = {0.0f, 0.0f, -10.0f}) {
        engine::GameObject* o = engine::GameObject::create(name);
        o->transform().setPosition(position);
        auto* v = o->addComponent<VirtualCamera>();
        v->setPriority(priority);
        return v;
    }

    engine::Vector3 cameraPosition() const { return cameraObject->transform().position(); }

    // The members below are built from one another in this order, so they must not be rearranged.
    engine::GameObject* cameraObject = engine::GameObject::create("Main Camera");
    engine::Camera* camera = cameraObject->addComponent<engine::Camera>();
    CameraBrain* brain = cameraObject->addComponent<CameraBrain>();
    engine::GameObject* targetObject = engine::GameObject::create("target");
    // Not to be used after targetObject has been destroyed.
    engine::Transform& target = targetObject->transform();
};

inline void expectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace vcam::test
