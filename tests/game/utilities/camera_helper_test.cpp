/*
 * Checks that the mouse position, seen through an orthographic camera, comes out as a world point
 * on the plane z = 0.
 */
#include "game/utilities/common/camera_helper.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

class CameraHelperTest : public engine::test::EngineFixture {
protected:
    CameraHelperTest() : EngineFixture(&game::test::resetProcessState) {}
};

TEST_F(CameraHelperTest, ThePointerBecomesAWorldPointOnTheGamePlane) {
    engine::Screen::setSize(1920, 1080);
    engine::GameObject* o = engine::GameObject::create("Camera");
    o->transform().setPosition({3, 2, -10});
    auto* cam = o->addComponent<engine::Camera>();
    // Size 5 is half the height of the view, so half the width is 5 * 1920 / 1080 = 8.89. With the
    // camera at (3, 2), the top-left corner is at about (-5.89, 7).
    cam->setOrthographicSize(5);
    engine::Input input;
    input.attach(app);
    // The top-left corner of the screen (Input counts y down).
    input.mouseMoved({0, 0});
    // The frame takes in the mouse move before the position is read.
    frame();
    engine::Vector3 w = Common::CameraHelper::MousePointToWorldPoint(*cam);
    EXPECT_NEAR(w.x, 3 - 5 * 1920.0f / 1080.0f, 1e-3f);
    EXPECT_NEAR(w.y, 2 + 5, 1e-3f);
    EXPECT_EQ(w.z, 0.0f);
    // The centre.
    input.mouseMoved({960, 540});
    frame();
    w = Common::CameraHelper::MousePointToWorldPoint(*cam);
    EXPECT_NEAR(w.x, 3, 1e-3f);
    EXPECT_NEAR(w.y, 2, 1e-3f);
}

}  // namespace
}  // namespace Utilities::testing
