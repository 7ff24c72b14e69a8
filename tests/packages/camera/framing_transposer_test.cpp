/*
 * Checks where a following virtual camera ends up once a framing transposer has applied its screen
 * position, dead zone, soft zone, damping and distance. Most tests share one pattern: configure
 * the lens and transposer, move the target, step time by a fixed amount, then compare the camera
 * with coordinates worked out by hand. The parameterised suites feed rows of numbers through that
 * pattern, while the later tests cover teleporting, confinement, stopped time and a destroyed
 * target. The last test calls the damping formula directly, without a scene.
 */
#include "packages/camera/framing_transposer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/packages/camera/camera_fixture.hpp"

namespace vcam::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// A follow camera at the origin (z = -10) with a transposer; the orthographic view is 20 wide
// and 10 high.
class TransposerFixture : public CameraFixture {
public:
    // With no dead zone every offset asks for a move. The soft zone of twice the view reaches 20
    // units sideways and 10 up or down from the centre, so it does not cut short the ten-unit
    // moves used to measure damping.
    TransposerFixture() {
        vcam->setFollow(&target);
        transposer->setDeadZone({0.0f, 0.0f});
        transposer->setSoftZone({2.0f, 2.0f});
    }

    // Declared before the transposer because members initialise in declaration order and the next
    // initialiser dereferences this pointer. Both are ready before the constructor body runs.
    VirtualCamera* vcam = addVirtualCamera("vcam", 1);
    FramingTransposer* transposer = vcam->gameObject()->addComponent<FramingTransposer>();
    Vector3 vcamPosition() const { return vcam->transform().position(); }
};

struct RateCase {
    int framesPerSecond;
};

// GoogleTest finds this by argument-dependent lookup. The suite below also builds its test names
// from it, so the text must stay within letters, digits and underscores, as in "60fps".
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.framesPerSecond << "fps";
}

class DampingRate : public TransposerFixture, public ::testing::WithParamInterface<RateCase> {};

// Whatever the frame rate, a damping of d leaves 10 % of the gap after d / 2 and 1 % after d.
TEST_P(DampingRate, ConvergesTheSameAtAnyFrameRate) {
    const int fps = GetParam().framesPerSecond;
    // The z damping is zero, yet z must stay at -10, because an orthographic camera keeps its
    // depth.
    transposer->setDamping({1.0f, 2.0f, 0.0f});
    target.setPosition({10.0f, -10.0f, 0.0f});
    // All the listed rates are even, so the integer division gives exactly half a second: at 4
    // fps, two steps of 0.25 s. An odd rate would fall short of the time the expected values
    // assume.
    step(fps / 2, 1.0 / fps);
    EXPECT_NEAR(vcamPosition().x, 9.0f, 2e-3f);
    step(fps / 2, 1.0 / fps);
    EXPECT_NEAR(vcamPosition().x, 9.9f, 2e-3f);
    // With y damped over 2 s, one second is only half the damping time, so 10 % of the ten units
    // is still open.
    EXPECT_NEAR(vcamPosition().y, -9.0f, 2e-3f);
    EXPECT_FLOAT_EQ(vcamPosition().z, -10.0f);
    expectNear(cameraPosition(), vcamPosition());
}

INSTANTIATE_TEST_SUITE_P(Rates, DampingRate,
                         ::testing::Values(RateCase{4}, RateCase{10}, RateCase{30}, RateCase{60},
                                           RateCase{144}, RateCase{300}),
                         [](const auto& param) { return ::testing::PrintToString(param.param); });

// One axis is tested per row and the other keeps neutral settings, so its coordinate must stay at
// zero.
struct ZoneCase {
    const char* name;
    int axis;  // 0 = x (view half width 10), 1 = y (half height 5)
    // Where the target should sit, as a fraction of the view. In y it counts from the bottom: 0.8
    // puts the target 3 units above the centre of a view 10 high, so the camera goes to -3.
    float screen;
    // Full width as a fraction of the view, centred on the screen position: 0.2 of a view 20 wide
    // is 4 units, or 2 to either side.
    float deadZone;
    // Also a full width. The target may not end a step outside it, however slow the damping: 0.4
    // reaches 4 units, so a target at 9 drags the camera to 5.
    float softZone;
    float damping;  // seconds; a step is a quarter second
    float target;
    float expected;  // the camera's coordinate on that axis after one step
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

class Zones : public TransposerFixture, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(Zones, MoveTheCameraOnlyAsFarAsTheZonesAsk) {
    const ZoneCase& c = GetParam();
    Vector2 screen{0.5f, 0.5f}, dead{0.0f, 0.0f}, soft{2.0f, 2.0f};
    Vector3 damping{0.0f, 0.0f, 0.0f}, at, expected{0.0f, 0.0f, -10.0f};
    // Picks the tested component of either vector type. It returns a reference, so the assignments
    // below write into the vectors themselves.
    auto on = [&](auto& v) -> float& { return c.axis == 0 ? v.x : v.y; };
    on(screen) = c.screen;
    on(dead) = c.deadZone;
    on(soft) = c.softZone;
    on(damping) = c.damping;
    on(at) = c.target;
    on(expected) = c.expected;
    transposer->setScreenPosition(screen);
    transposer->setDeadZone(dead);
    transposer->setSoftZone(soft);
    transposer->setDamping(damping);
    target.setPosition(at);
    // A single step keeps the arithmetic short. For softZoneDamped the target at 5 is 3 past the
    // dead zone's edge at 2, and 90 % of 3 gives 2.7.
    step();
    expectNear(vcamPosition(), expected);
}

// A damping of 0.5 s closes 90 % of a gap in one quarter-second step; one of 100 s almost none.
INSTANTIATE_TEST_SUITE_P(
    Cases, Zones,
    ::testing::Values(ZoneCase{"insideDeadZone", 0, 0.5f, 0.2f, 0.8f, 0.0f, 1.5f, 0.0f},
                      ZoneCase{"onDeadZoneEdge", 0, 0.5f, 0.2f, 0.8f, 0.0f, 2.0f, 0.0f},
                      ZoneCase{"softZoneUndamped", 0, 0.5f, 0.2f, 0.8f, 0.0f, 5.0f, 3.0f},
                      ZoneCase{"softZoneDamped", 0, 0.5f, 0.2f, 0.8f, 0.5f, 5.0f, 2.7f},
                      ZoneCase{"softZoneDampedLeft", 0, 0.5f, 0.2f, 0.8f, 0.5f, -5.0f, -2.7f},
                      ZoneCase{"pastSoftZoneRight", 0, 0.5f, 0.2f, 0.4f, 100.0f, 9.0f, 5.0f},
                      ZoneCase{"pastSoftZoneLeft", 0, 0.5f, 0.2f, 0.4f, 100.0f, -9.0f, -5.0f},
                      ZoneCase{"deadZoneWiderThanSoft", 0, 0.5f, 0.6f, 0.2f, 100.0f, 5.0f, 0.0f},
                      ZoneCase{"screenOffsetLeft", 0, 0.25f, 0.0f, 2.0f, 0.0f, 0.0f, 5.0f},
                      ZoneCase{"screenOffsetRight", 0, 0.75f, 0.0f, 2.0f, 0.0f, 0.0f, -5.0f},
                      ZoneCase{"insideDeadZoneY", 1, 0.5f, 0.2f, 0.8f, 0.0f, 0.8f, 0.0f},
                      ZoneCase{"softZoneY", 1, 0.5f, 0.2f, 0.8f, 0.5f, 3.0f, 1.8f},
                      ZoneCase{"pastSoftZoneY", 1, 0.5f, 0.2f, 0.4f, 100.0f, -9.0f, -7.0f},
                      ZoneCase{"screenOffsetY", 1, 0.8f, 0.0f, 2.0f, 0.0f, 0.0f, -3.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TransposerFixture, ZonesOfAPerspectiveLensAreMeasuredOnTheTargetsPlane) {
    vcam->setOrthographic(false);
    vcam->setFieldOfView(90.0f);
    transposer->setCameraDistance(10.0f);
    transposer->setDamping({0.0f, 0.0f, 0.0f});
    // At 10 in front, a 90 degree view is 20 high and 40 wide: a dead zone of 0.25 is 10 wide.
    transposer->setDeadZone({0.25f, 0.0f});
    target.setPosition({4.0f, 0.0f, 0.0f});
    step();
    expectNear(vcamPosition(), {0.0f, 0.0f, -10.0f});
    // Now the target is 3 units past the dead zone's edge at 5. Without damping the camera closes
    // exactly that excess and leaves the target on the edge, not in the centre.
    target.setPosition({8.0f, 0.0f, 0.0f});
    step();
    expectNear(vcamPosition(), {3.0f, 0.0f, -10.0f});
}

struct DistanceCase {
    const char* name;
    bool orthographic;
    float targetZ;
    float expectedZ;
};

void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.name;
}

class Distance : public TransposerFixture, public ::testing::WithParamInterface<DistanceCase> {};

// The camera distance counts only for a perspective lens, where z becomes the target's z minus the
// distance: 5 - 15 = -10. The orthographic row sets the same distance and must ignore it.
TEST_P(Distance, PerspectivePlacesTheCameraInFrontOfTheTarget) {
    const DistanceCase& c = GetParam();
    vcam->setOrthographic(c.orthographic);
    transposer->setCameraDistance(15.0f);
    transposer->setDamping({0.0f, 0.0f, 0.0f});
    target.setPosition({1.0f, 2.0f, c.targetZ});
    step();
    expectNear(vcamPosition(), {1.0f, 2.0f, c.expectedZ});
}

INSTANTIATE_TEST_SUITE_P(Cases, Distance,
                         ::testing::Values(DistanceCase{"orthographicKeepsZ", true, 3.0f, -10.0f},
                                           DistanceCase{"perspective", false, 0.0f, -15.0f},
                                           DistanceCase{"perspectiveDeepTarget", false, 5.0f,
                                                        -10.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TransposerFixture, EachAxisHasItsOwnDamping) {
    vcam->setOrthographic(false);
    transposer->setCameraDistance(20.0f);
    // The three values are far enough apart to expose swapped axes: x closes 90 % of its gap in a
    // quarter second, y closes all of it, and z barely starts.
    transposer->setDamping({0.5f, 0.0f, 100.0f});
    target.setPosition({10.0f, 10.0f, 0.0f});
    step();
    EXPECT_NEAR(vcamPosition().x, 9.0f, 1e-3f);
    EXPECT_NEAR(vcamPosition().y, 10.0f, 1e-4f);
    // The wanted z is -20, ten units away. A quarter second at a damping of 100 s closes about 1.1
    // % of that, so z should be near -10.11.
    EXPECT_GT(vcamPosition().z, -10.5f);
    EXPECT_LT(vcamPosition().z, -10.0f);
}

// A teleport is for respawns: the camera must not glide across the level afterwards.
TEST_F(TransposerFixture, TeleportJumpsToTheTargetKeepingZAndDropsTheDamping) {
    transposer->setDamping({1.0f, 1.0f, 1.0f});
    transposer->setScreenPosition({0.25f, 0.5f});
    // Two seconds at a damping of 1 s leave 0.01 % of any gap, so the camera is settled before the
    // teleport.
    step(8);
    target.setPosition({50.0f, 20.0f, 3.0f});
    vcam->teleportToTarget();
    // The teleport itself centres the target and ignores the screen position. The framing offset
    // of 5 units, a quarter of the view's width, arrives with the next step.
    expectNear(vcamPosition(), {50.0f, 20.0f, -10.0f});
    step();
    // No smoothing: straight onto the framed position (target a quarter from the left).
    expectNear(vcamPosition(), {55.0f, 20.0f, -10.0f});
    expectNear(cameraPosition(), {55.0f, 20.0f, -10.0f});
    // The reset lasts one step only; later moves are damped again.
    target.setPosition({150.0f, 20.0f, 3.0f});
    // Only bounds are checked here, since the point is that the camera has left 55 without
    // arriving in one step.
    step();
    EXPECT_LT(vcamPosition().x, 150.0f);
    EXPECT_GT(vcamPosition().x, 55.0f);
}

TEST_F(TransposerFixture, TeleportOfAPerspectiveCameraKeepsItsZUntilTheNextStep) {
    vcam->setOrthographic(false);
    transposer->setCameraDistance(20.0f);
    transposer->setDamping({1.0f, 1.0f, 1.0f});
    target.setPosition({7.0f, 1.0f, 0.0f});
    vcam->teleportToTarget();
    // The teleport sets x and y only. The distance of 20 is applied by the following step, at
    // once, because the pending reset also covers the z damping.
    expectNear(vcamPosition(), {7.0f, 1.0f, -10.0f});
    step();
    expectNear(vcamPosition(), {7.0f, 1.0f, -20.0f});
}

TEST_F(TransposerFixture, TeleportIsConfinedAtOnceAndWithoutATargetOnlyResetsDamping) {
    // The bounds run from -20 to 20 in x. Half the view is 10 wide, so the camera can go no
    // further right than 10, although the target stands at 30.
    vcam->gameObject()->addComponent<CameraConfiner>()->setBounds({0, 0, 0}, {40, 20, 10});
    target.setPosition({30.0f, 0.0f, 0.0f});
    vcam->teleportToTarget();
    expectNear(vcamPosition(), {10.0f, 0.0f, -10.0f});
    step();
    // A step with a target uses up the reset that the teleport requested.
    EXPECT_FALSE(transposer->dampingResetPending());

    // Without a target there is nowhere to jump, so the hand-set position must survive. The reset
    // is still requested and waits for a later step.
    vcam->clearFollow();
    vcam->transform().setPosition({1.0f, 1.0f, -10.0f});
    vcam->teleportToTarget();
    expectNear(vcamPosition(), {1.0f, 1.0f, -10.0f});
    EXPECT_TRUE(transposer->dampingResetPending());
}

struct StillCase {
    const char* name;
    bool withTransposer;
};

void PrintTo(const StillCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeStandsStill : public CameraFixture, public ::testing::WithParamInterface<StillCase> {};

// Runs with and without a transposer, because both ways of following must respect stopped time.
// Zero damping makes the transposer case strict: any move at all would be a full jump.
TEST_P(TimeStandsStill, NothingMovesAtTimeScaleZero) {
    VirtualCamera* v = addVirtualCamera("v", 1);
    v->setFollow(&target);
    if (GetParam().withTransposer) {
        auto* t = v->gameObject()->addComponent<FramingTransposer>();
        t->setDamping({0.0f, 0.0f, 0.0f});
    }
    step();
    engine::Time::setTimeScale(0.0f);
    target.setPosition({12.0f, 3.0f, 0.0f});
    step(5);
    expectNear(v->transform().position(), {0.0f, 0.0f, -10.0f});
    expectNear(cameraPosition(), {0.0f, 0.0f, -10.0f});
    // Running time again shows that the target's move was only held back: one step takes the
    // camera all the way there.
    engine::Time::setTimeScale(1.0f);
    step();
    expectNear(cameraPosition(), {12.0f, 3.0f, -10.0f});
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeStandsStill,
                         ::testing::Values(StillCase{"transposer", true},
                                           StillCase{"plainFollow", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TransposerFixture, AGoneTargetLeavesTheCameraWhereItIs) {
    transposer->setDamping({0.0f, 0.0f, 0.0f});
    target.setPosition({4.0f, 2.0f, 0.0f});
    step();
    // The camera has already reached the target, so any later movement would come from handling
    // the lost target. The follow reference must read as null afterwards.
    engine::GameObject::destroy(targetObject);
    step(3);
    EXPECT_EQ(vcam->follow(), nullptr);
    expectNear(cameraPosition(), {4.0f, 2.0f, -10.0f});
}

TEST(DampFactor, ZeroIsImmediateAndNoTimeIsNoMove) {
    // Zero damping wins over zero time: with both at zero the result is a full move. Negative
    // damping counts as zero.
    EXPECT_FLOAT_EQ(FramingTransposer::dampFactor(0.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(FramingTransposer::dampFactor(-1.0f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(FramingTransposer::dampFactor(1.0f, 0.0f), 0.0f);
    // When the elapsed time equals the damping, exactly the settled fraction of the gap is left.
    EXPECT_NEAR(FramingTransposer::dampFactor(2.0f, 2.0f),
                1.0f - FramingTransposer::kSettledFraction, 1e-6f);
}

}  // namespace
}  // namespace vcam::test
