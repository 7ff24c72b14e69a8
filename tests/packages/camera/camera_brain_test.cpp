/*
 * Checks which virtual camera the brain shows and how it moves the real camera to it. Each step
 * the brain picks the enabled virtual camera with the highest priority, the latest enabled winning
 * a tie, and writes its pose and lens to the real camera, either at once or blended over time.
 * With none enabled the real camera keeps what it last had. The fixture supplies the brain, the
 * real camera, a follow target and steps of a quarter second, which the blend values below rely
 * on.
 */
#include "packages/camera/camera_brain.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/packages/camera/camera_fixture.hpp"

namespace vcam::test {
namespace {

using engine::Vector3;

// Priority and enabled state of one virtual camera in a selection row.
struct Candidate {
    int priority;
    bool enabled;
};

// The index in shown refers to the cameras list; -1 expects no live camera and an unmoved view.
struct SelectionCase {
    const char* name;
    std::vector<Candidate> cameras;  // enabled in this order
    int shown;                       // index into cameras, -1 for none
};

// GoogleTest finds this by argument lookup, so it has to stay in the struct's namespace. Without
// it a failing row would be printed as raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

class BrainSelection : public CameraFixture, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(BrainSelection, ShowsTheHighestPriorityEnabledCamera) {
    const SelectionCase& c = GetParam();
    std::vector<VirtualCamera*> made;
    // Camera i stands at x = i + 1, so the position alone tells which one is shown. None stands at
    // x = 0, where the real camera starts, so the rows without a winner can't pass by accident.
    for (std::size_t i = 0; i < c.cameras.size(); ++i) {
        VirtualCamera* v = addVirtualCamera("vcam" + std::to_string(i), c.cameras[i].priority,
                                            {static_cast<float>(i) + 1.0f, 0.0f, -10.0f});
        v->setEnabled(c.cameras[i].enabled);
        made.push_back(v);
    }
    step();
    if (c.shown < 0) {
        EXPECT_EQ(brain->liveCamera(), nullptr);
        expectNear(cameraPosition(), {0.0f, 0.0f, -10.0f});
    } else {
        EXPECT_EQ(brain->liveCamera(), made[static_cast<std::size_t>(c.shown)]);
        expectNear(cameraPosition(), {static_cast<float>(c.shown) + 1.0f, 0.0f, -10.0f});
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrainSelection,
    ::testing::Values(SelectionCase{"none", {}, -1},
                      SelectionCase{"allDisabled", {{5, false}, {9, false}}, -1},
                      SelectionCase{"single", {{0, true}}, 0},
                      SelectionCase{"highestWins", {{3, true}, {7, true}, {5, true}}, 1},
                      SelectionCase{"disabledHigherIgnored", {{3, true}, {20, false}}, 0},
                      SelectionCase{"tieGoesToLastEnabled", {{4, true}, {4, true}}, 1},
                      SelectionCase{"negativePriorities", {{-5, true}, {-2, true}}, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CameraFixture, ReEnablingMakesACameraTheLatestOfEqualPriority) {
    VirtualCamera* a = addVirtualCamera("a", 1, {1.0f, 0.0f, -10.0f});
    VirtualCamera* b = addVirtualCamera("b", 1, {2.0f, 0.0f, -10.0f});
    step();
    EXPECT_EQ(brain->liveCamera(), b);
    // Both have priority 1 and b was enabled last. Switching a off and on makes it the newest, so
    // it wins the tie.
    a->setEnabled(false);
    a->setEnabled(true);
    step();
    EXPECT_EQ(brain->liveCamera(), a);
    // Switching the whole object off and on counts as enabling again, just like the component.
    b->gameObject()->setActive(false);
    b->gameObject()->setActive(true);
    step();
    EXPECT_EQ(brain->liveCamera(), b);
    // Priority goes before order: a wins with 2 against 1, although b was enabled later.
    a->setPriority(2);
    step();
    EXPECT_EQ(brain->liveCamera(), a);
    expectNear(cameraPosition(), {1.0f, 0.0f, -10.0f});
}

TEST_F(CameraFixture, WritesPoseAndLensOfTheShownCamera) {
    VirtualCamera* v = addVirtualCamera("v", 1, {3.0f, 4.0f, -20.0f});
    v->transform().setEulerAngles({0.0f, 0.0f, 30.0f});
    // Each number differs from the others, so a lens value written to the wrong camera field would
    // show.
    v->setLens({false, 7.0f, 45.0f, 0.5f, 300.0f});
    step();
    expectNear(cameraPosition(), {3.0f, 4.0f, -20.0f});
    EXPECT_TRUE(engine::Quaternion::approximately(cameraObject->transform().rotation(),
                                                  v->transform().rotation()));
    EXPECT_FALSE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 45.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 300.0f);
}

// After a death the level disables its camera: the view must stay where it was, lens included,
// and must pick the camera up again when it comes back.
TEST_F(CameraFixture, WithNoneEnabledTheCameraKeepsItsLastPoseAndLens) {
    VirtualCamera* v = addVirtualCamera("v", 1, {2.0f, 1.0f, -10.0f});
    v->setOrthographicSize(8.0f);
    v->setFollow(&target);
    // The target lies straight below the camera's own x and y, so following changes nothing yet
    // and the first pose is easy to compare.
    target.setPosition({2.0f, 1.0f, 0.0f});
    step();
    expectNear(cameraPosition(), {2.0f, 1.0f, -10.0f});

    v->setEnabled(false);
    // Lens, target and transform all change while the camera is off. If any of them leaked
    // through, the view would leave (2, 1) or the size would leave 8.
    v->setOrthographicSize(3.0f);
    target.setPosition({40.0f, 40.0f, 0.0f});
    v->transform().setPosition({9.0f, 9.0f, -10.0f});
    step(3);
    EXPECT_EQ(brain->liveCamera(), nullptr);
    expectNear(cameraPosition(), {2.0f, 1.0f, -10.0f});
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8.0f);

    v->setEnabled(true);
    step();
    EXPECT_EQ(brain->liveCamera(), v);
    // The view goes straight to the target at (40, 40), not to the (9, 9) set by hand, and keeps
    // the virtual camera's z of -10.
    expectNear(cameraPosition(), {40.0f, 40.0f, -10.0f});
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.0f);
}

TEST_F(CameraFixture, ADestroyedCameraHandsOverToTheNext) {
    VirtualCamera* low = addVirtualCamera("low", 1, {1.0f, 0.0f, -10.0f});
    VirtualCamera* high = addVirtualCamera("high", 5, {5.0f, 0.0f, -10.0f});
    step();
    EXPECT_EQ(brain->liveCamera(), high);
    engine::GameObject::destroy(high->gameObject());
    step(2);
    EXPECT_EQ(brain->liveCamera(), low);
    expectNear(cameraPosition(), {1.0f, 0.0f, -10.0f});
}

TEST_F(CameraFixture, ABlendMovesFromTheOldViewToTheNewOverItsTime) {
    brain->setBlendTime(1.0f);
    brain->setBlendCurve(BlendCurve::Linear);
    VirtualCamera* a = addVirtualCamera("a", 1, {0.0f, 0.0f, -10.0f});
    a->setOrthographicSize(4.0f);
    step();
    // The first camera shown is a cut, whatever the blend time.
    EXPECT_FALSE(brain->isBlending());
    expectNear(cameraPosition(), {0.0f, 0.0f, -10.0f});

    VirtualCamera* b = addVirtualCamera("b", 2, {8.0f, 0.0f, -10.0f});
    b->setOrthographicSize(8.0f);
    step();
    EXPECT_TRUE(brain->isBlending());
    // The frame that switches cameras already counts: 0.25 of a one second blend moves x from 0 to
    // 8 * 0.25 = 2. The size goes from 4 to 8 by the same share, giving 5.
    expectNear(cameraPosition(), {2.0f, 0.0f, -10.0f});
    EXPECT_NEAR(camera->orthographicSize(), 5.0f, 1e-4f);
    step(2);
    expectNear(cameraPosition(), {6.0f, 0.0f, -10.0f});
    step();
    // Four steps make the full second, so the blend ends in this frame exactly on the new view.
    EXPECT_FALSE(brain->isBlending());
    expectNear(cameraPosition(), {8.0f, 0.0f, -10.0f});
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8.0f);
}

TEST_F(CameraFixture, BlendsAreHeldWhileTimeStandsStill) {
    brain->setBlendTime(1.0f);
    brain->setBlendCurve(BlendCurve::Linear);
    addVirtualCamera("a", 1, {0.0f, 0.0f, -10.0f});
    step();
    addVirtualCamera("b", 2, {8.0f, 0.0f, -10.0f});
    step();
    expectNear(cameraPosition(), {2.0f, 0.0f, -10.0f});
    // Blends run on scaled time. After four frames at scale 0 the blend is still a quarter done,
    // and the next normal step brings it to a half, x = 4, with nothing caught up.
    engine::Time::setTimeScale(0.0f);
    step(4);
    EXPECT_TRUE(brain->isBlending());
    expectNear(cameraPosition(), {2.0f, 0.0f, -10.0f});
    engine::Time::setTimeScale(1.0f);
    step();
    expectNear(cameraPosition(), {4.0f, 0.0f, -10.0f});
}

TEST_F(CameraFixture, EaseInOutBlendStartsAndEndsSlowly) {
    // No curve is set, so this also fixes the default as ease in and out.
    brain->setBlendTime(1.0f);
    addVirtualCamera("a", 1, {0.0f, 0.0f, -10.0f});
    step();
    addVirtualCamera("b", 2, {8.0f, 0.0f, -10.0f});
    step();
    // Smoothstep at a quarter: 0.15625 of the way.
    expectNear(cameraPosition(), {1.25f, 0.0f, -10.0f});
    step();
    // Smoothstep is symmetric, so half the time is exactly half the way.
    expectNear(cameraPosition(), {4.0f, 0.0f, -10.0f});
}

// Moves its object in the late update, the way a character's own follow-up code does.
class LateMover : public engine::Component {
public:
    // Runs once per frame, adding a fixed amount, so the target's position also tells how many
    // late updates have run.
    void onLateUpdate() override { transform().setPosition(transform().position() + step); }
    Vector3 step{1.0f, 0.5f, 0.0f};
};

TEST_F(CameraFixture, TheCameraSeesMovesMadeInLateUpdatesOfTheSameFrame) {
    VirtualCamera* v = addVirtualCamera("v", 1);
    v->setFollow(&target);
    targetObject->addComponent<LateMover>();
    step();
    // The brain must place the camera after the other late updates. If it ran before them, the
    // view would trail by one frame and show the origin here, and (3, 1.5) instead of (4, 2)
    // below.
    expectNear(cameraPosition(), {1.0f, 0.5f, -10.0f});
    step(3);
    expectNear(cameraPosition(), {4.0f, 2.0f, -10.0f});
}

TEST_F(CameraFixture, ABrainWithoutACameraWarnsOnceAndDoesNothing) {
    engine::GameObject* lonely = engine::GameObject::create("lonely");
    // This object gets a brain but no camera component, beside the fixture's complete one.
    lonely->addComponent<CameraBrain>();
    addVirtualCamera("v", 1, {3.0f, 0.0f, -10.0f});
    step(3);
    // Three frames, one warning: the message must not repeat every frame.
    EXPECT_EQ(logs.count(engine::LogLevel::Warning, "lonely"), 1);
    expectNear(lonely->transform().position(), {0.0f, 0.0f, 0.0f});
    // The fixture's brain goes on working next to the one without a camera.
    expectNear(cameraPosition(), {3.0f, 0.0f, -10.0f});
}

}  // namespace
}  // namespace vcam::test
