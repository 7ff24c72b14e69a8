/*
 * Checks that CameraConfiner keeps the whole visible area, not just the camera's centre, inside a
 * box. For each axis the allowed range is the box reduced by half the view size; when the view is
 * larger than the box, the camera sits at the box's centre on that axis. Confining happens as part
 * of a step and changes the virtual camera, whose pose the real camera then takes over. The later
 * tests switch the confiner and its bounds on and off while the camera runs.
 */
#include "packages/camera/camera_confiner.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/packages/camera/camera_fixture.hpp"

namespace vcam::test {
namespace {

using engine::Vector3;

// One view and box with a start position and the position expected after a step. The z of both is
// the same in every row, as only x and y are confined.
struct ConfineCase {
    const char* name;
    bool orthographic;
    float lensSize;  // orthographic size, or the field of view in degrees
    float aspect;
    Vector3 boxCenter;
    Vector3 boxSize;
    Vector3 from;
    Vector3 expected;
};

void PrintTo(const ConfineCase& c, std::ostream* os) {
    *os << c.name;
}

// Box x in [-20, 20], y in [-10, 10] unless a row says otherwise.
constexpr Vector3 kCenter{0.0f, 0.0f, 0.0f};
// The z size has no part in the limits; the rows place cameras outside it on purpose.
constexpr Vector3 kBox{40.0f, 20.0f, 10.0f};

class Confining : public CameraFixture, public ::testing::WithParamInterface<ConfineCase> {};

// Half the view height is the orthographic size, and half the width is that times the aspect. In
// pastRight this is 5 * 2 = 10, so x may reach 20 - 10 = 10 and 15 is pulled back to it. In
// perspectiveFarBack the camera is 20 away at 90 degrees, so half the height is 20, more than the
// box's 10, and both axes are centred. At z = 1 the camera is past the plane and is left alone, as
// it is for a box of zero size.
TEST_P(Confining, KeepsTheWholeViewInsideTheBox) {
    const ConfineCase& c = GetParam();
    camera->setAspect(c.aspect);
    VirtualCamera* v = addVirtualCamera("v", 1, c.from);
    v->setOrthographic(c.orthographic);
    if (c.orthographic) {
        v->setOrthographicSize(c.lensSize);
    } else {
        v->setFieldOfView(c.lensSize);
    }
    v->gameObject()->addComponent<CameraConfiner>()->setBounds(c.boxCenter, c.boxSize);
    step();
    // The virtual camera itself is moved, so its transform and the real camera must agree.
    expectNear(v->transform().position(), c.expected);
    expectNear(cameraPosition(), c.expected);
}

// A 90 degree field of view sees as far up as it is away from the plane z = 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Confining,
    ::testing::Values(
        ConfineCase{"inside", true, 5, 2, kCenter, kBox, {3, 2, -10}, {3, 2, -10}},
        ConfineCase{"pastRight", true, 5, 2, kCenter, kBox, {15, 0, -10}, {10, 0, -10}},
        ConfineCase{"pastLeftAndBottom", true, 5, 2, kCenter, kBox, {-30, -8, -10}, {-10, -5, -10}},
        ConfineCase{"pastTop", true, 5, 2, kCenter, kBox, {0, 6, -10}, {0, 5, -10}},
        ConfineCase{"viewWiderThanBox", true, 5, 5, kCenter, kBox, {12, 7, -10}, {0, 5, -10}},
        ConfineCase{"viewTallerThanBox", true, 12, 1, kCenter, kBox, {15, -3, -10}, {8, 0, -10}},
        ConfineCase{
            "viewLargerBothWays", true, 30, 2, {5, -2, 0}, kBox, {40, 40, -10}, {5, -2, -10}},
        ConfineCase{"exactFit", true, 10, 2, kCenter, kBox, {3, 3, -10}, {0, 0, -10}},
        ConfineCase{"offsetBox", true, 5, 2, {100, 50, 0}, kBox, {0, 0, -10}, {90, 45, -10}},
        ConfineCase{"portrait", true, 4, 0.5f, kCenter, kBox, {19.5f, 9, -10}, {18, 6, -10}},
        ConfineCase{"noBoxYet", true, 5, 2, kCenter, {0, 0, 0}, {90, 90, -10}, {90, 90, -10}},
        ConfineCase{
            "perspectiveAtDistance5", false, 90, 2, kCenter, kBox, {15, 0, -5}, {10, 0, -5}},
        ConfineCase{"perspectiveFarBack", false, 90, 2, kCenter, kBox, {15, 9, -20}, {0, 0, -20}},
        ConfineCase{
            "perspectivePastThePlane", false, 90, 2, kCenter, kBox, {50, 0, 1}, {50, 0, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CameraFixture, AMissingOrDisabledConfinerLeavesTheCameraAlone) {
    VirtualCamera* v = addVirtualCamera("v", 1, {80.0f, 0.0f, -10.0f});
    step();
    expectNear(cameraPosition(), {80.0f, 0.0f, -10.0f});
    auto* confiner = v->gameObject()->addComponent<CameraConfiner>();
    confiner->setBounds({kCenter, kBox});
    // Bounds are set but must have no effect while the component is off; enabling it applies them
    // on the next step.
    confiner->setEnabled(false);
    step();
    expectNear(cameraPosition(), {80.0f, 0.0f, -10.0f});
    confiner->setEnabled(true);
    step();
    expectNear(cameraPosition(), {10.0f, 0.0f, -10.0f});
}

// The level hands its bounds over on its first frame and may change them later; a follow camera
// then stops at the edge and comes back with the target.
TEST_F(CameraFixture, BoundsSetAtRunTimeStopAFollowingCameraAtTheEdge) {
    VirtualCamera* v = addVirtualCamera("v", 1);
    v->setFollow(&target);
    auto* transposer = v->gameObject()->addComponent<FramingTransposer>();
    // Without damping the camera reaches its target in one step, so the expected positions are
    // exact.
    transposer->setDamping({0.0f, 0.0f, 0.0f});
    auto* confiner = v->gameObject()->addComponent<CameraConfiner>();
    target.setPosition({30.0f, 0.0f, 0.0f});
    step();
    expectNear(cameraPosition(), {30.0f, 0.0f, -10.0f});

    confiner->setBounds(engine::Bounds(kCenter, kBox));
    step();
    expectNear(cameraPosition(), {10.0f, 0.0f, -10.0f});
    target.setPosition({-4.0f, -30.0f, 0.0f});
    step();
    // The axes are confined separately: x = -4 is within the limit of 10 and follows the target,
    // while y = -30 stops at -(10 - 5) = -5.
    expectNear(cameraPosition(), {-4.0f, -5.0f, -10.0f});

    confiner->clearBounds();
    step();
    // The camera goes straight back to the target, so the earlier limit leaves no trace in the
    // following.
    expectNear(cameraPosition(), {-4.0f, -30.0f, -10.0f});
}

TEST_F(CameraFixture, ConfinedPositionKeepsZ) {
    // The calculation needs only the bounds, so the confiner can sit on an object without a
    // virtual camera and be asked directly, with no step.
    auto* confiner = targetObject->addComponent<CameraConfiner>();
    confiner->setBounds(kCenter, kBox);
    // The last two arguments are half the view's width and height: x stops at 20 - 10 = 10 and y
    // at -(10 - 5) = -5. The z of -7 lies outside the box's -5 to 5 and still comes back
    // unchanged.
    expectNear(confiner->confinedPosition({25.0f, -25.0f, -7.0f}, 10.0f, 5.0f),
               {10.0f, -5.0f, -7.0f});
}

}  // namespace
}  // namespace vcam::test
