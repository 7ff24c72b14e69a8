/*
 * Checks the camera's arithmetic against hand-computed geometry: conversions between world,
 * viewport and screen, the hit on a plane, the aspect ratio, the frustum test and the choice of
 * the main camera. The expected numbers rest on the 1920 by 1080 screen that SetUp sets, and on
 * cameras left at their default size and field of view. Each test makes its cameras through
 * makeCamera, and a camera placed at z = -10 looks towards larger z.
 */
#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine {
namespace {

using test::EngineFixture;

// Failures are reported at these lines and not at the caller's, so the text has to name the case.
void expectNear(Vector3 a, Vector3 b, const std::string& what, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraTest : public EngineFixture {
protected:
    void SetUp() override { Screen::setSize(1920, 1080); }
    Camera* makeCamera(Vector3 at, std::string name = "Camera") {
        GameObject* go = GameObject::create(std::move(name));
        go->transform().setPosition(at);
        return go->addComponent<Camera>();
    }
};

TEST_F(CameraTest, ConversionsAgreeWithTheViewGeometry) {
    // Orthographic size 5 at 16:9: the view is 17.78 x 10 units around the camera.
    struct Case {
        const char* what;
        bool ortho;
        Vector3 world;
        // The z of viewport and screen points is the depth in front of the camera, not the world's
        // z. With the camera at z = -10, world z 0 becomes 10 and world z 5 becomes 15.
        Vector3 viewport;
        Vector3 screen;
    };
    // Half the view's width: 5 * 16 / 9 = 8.89 units. The "quarter" case sits half of that left of
    // the camera and 2.5 units above it, so its viewport point is (0.25, 0.75) and its screen
    // point (0.25 * 1920, 0.75 * 1080) = (480, 810).
    const float hw = 5.0f * 16.0f / 9.0f;
    const float ph = std::tan(30.0f * 3.14159265f / 180.0f) * 10.0f;  // half height at 10 deep
    const Case cases[] = {
        {"centre", true, {2, 1, 0}, {0.5f, 0.5f, 10}, {960, 540, 10}},
        {"bottom-left", true, {2 - hw, -4, 0}, {0, 0, 10}, {0, 0, 10}},
        {"top-right", true, {2 + hw, 6, 0}, {1, 1, 10}, {1920, 1080, 10}},
        {"quarter", true, {2 - hw / 2, 1 + 2.5f, 5}, {0.25f, 0.75f, 15}, {480, 810, 15}},
        {"perspective centre", false, {2, 1, 0}, {0.5f, 0.5f, 10}, {960, 540, 10}},
        {"perspective top", false, {2, 1 + ph, 0}, {0.5f, 1.0f, 10}, {960, 1080, 10}},
        {"perspective far corner",
         false,
         {2 + 2 * ph * 16 / 9, 1 + 2 * ph, 10},
         {1, 1, 20},
         {1920, 1080, 20}},
    };
    Camera* cam = makeCamera({2, 1, -10});
    for (const Case& c : cases) {
        cam->setOrthographic(c.ortho);
        expectNear(cam->worldToViewportPoint(c.world), c.viewport, c.what);
        // Pixel values run up to 1920, where float rounding is coarser, hence the wider tolerance.
        expectNear(cam->worldToScreenPoint(c.world), c.screen, c.what, 0.05f);
        // The inverse conversions start from the table's values and not from the results above, so
        // two errors that cancel each other cannot pass.
        expectNear(cam->viewportToWorldPoint(c.viewport), c.world, c.what);
        expectNear(cam->screenToWorldPoint(c.screen), c.world, c.what);
        expectNear(cam->screenToViewportPoint(c.screen), c.viewport, c.what);
    }
}

TEST_F(CameraTest, ScreenPointMeetsAPlane) {
    Camera* cam = makeCamera({0, 0, -10});
    for (bool ortho : {true, false}) {
        cam->setOrthographic(ortho);
        // The right edge of the screen meets the plane at x = 8.89 in the orthographic view but at
        // about 10.26 in perspective, so the hit is checked by projecting it back to pixel 1920.
        auto hit = cam->screenToWorldOnPlane({1920, 540}, 0.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->z, 0.0f, 1e-3f);
        EXPECT_NEAR(cam->worldToScreenPoint(*hit).x, 1920.0f, 0.05f) << ortho;
    }
}

TEST_F(CameraTest, AspectFollowsTheViewportUnlessSet) {
    Camera* cam = makeCamera({});
    EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-5f);
    // Half the width at full height is 960 by 1080 pixels, hence 8 / 9.
    cam->setViewport({0, 0}, {0.5f, 1.0f});
    EXPECT_NEAR(cam->aspect(), 8.0f / 9.0f, 1e-5f);
    cam->setAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // The right half of the screen is the camera's whole width.
    cam->setAspect(0.0f);
    cam->setViewport({0.5f, 0}, {0.5f, 1.0f});
    // The viewport covers pixels 960 to 1920, so x = 1440 gives (1440 - 960) / 960 = 0.5.
    expectNear(cam->screenToViewportPoint({1440, 540, 1}), {0.5f, 0.5f, 1}, "right half");
}

TEST_F(CameraTest, FrustumKeepsWhatTheCameraSees) {
    struct Case {
        const char* what;
        Bounds box;
        bool inside;
    };
    // A box counts as seen when part of it reaches into the view. The right edge is at x = 8.89:
    // the box centred at 9.2 has its centre outside but reaches back over the edge, while the one
    // at 10.5 does not.
    const Case cases[] = {
        {"at the centre", Bounds({0, 0, 0}, {1, 1, 0}), true},
        {"overlapping the right edge", Bounds({9.2f, 0, 0}, {1, 1, 0}), true},
        {"past the right edge", Bounds({10.5f, 0, 0}, {1, 1, 0}), false},
        {"above", Bounds({0, 6, 0}, {1, 1, 0}), false},
        {"behind the camera", Bounds({0, 0, -20}, {1, 1, 1}), false},
        {"beyond the far plane", Bounds({0, 0, 2000}, {1, 1, 1}), false},
        {"bigger than the view", Bounds({0, 0, 0}, {100, 100, 0}), true},
    };
    Camera* cam = makeCamera({0, 0, -10});
    FrustumPlanes planes = cam->frustumPlanes();
    for (const Case& c : cases)
        EXPECT_EQ(Frustum::intersects(planes, c.box), c.inside) << c.what;
    // Every plane faces the middle of the view.
    for (const Plane& p : planes)
        EXPECT_GT(p.signedDistance({0, 0, 5}), 0.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraFlaggedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Neither camera is flagged by hand, so both count as main from the start and the first one
    // made wins.
    Camera* a = makeCamera({}, "A");
    Camera* b = makeCamera({}, "B");
    EXPECT_EQ(Camera::main(), a);
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    a->setEnabled(true);
    a->setMain(false);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Camera a is enabled but no longer flagged main, so it is still listed although there is no
    // main camera; b dropped out with its object.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
}  // namespace engine
