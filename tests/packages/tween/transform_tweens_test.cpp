// Shortcuts on transforms (position, rotation, scale) and on anything with a colour.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/color.hpp"
#include "engine/math/quaternion.hpp"
#include "packages/tween/tweens.hpp"
#include "tests/packages/tween/tween_fixture.hpp"

namespace tween {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class TransformTweens : public test::TweenFixture {
public:
    // The target sits under a moved, turned and scaled parent, so world and local differ.
    TransformTweens() {
        // Puts the target at world (12, 4, 6): 10 + 2 * 1, 2 * 2 and 2 * 3. The moveX, moveY and
        // moveZ rows take their two untouched axes from this point, so changing a number here
        // changes their expected ends.
        parent->transform().setPosition({10, 0, 0});
        parent->transform().setLocalScale({2, 2, 2});
        // The scaleX, scaleY and scaleZ rows expect the local scale to be still 1 after this,
        // although the parent's is 2.
        target.setParent(&parent->transform(), false);
        target.setLocalPosition({1, 2, 3});
    }
    GameObject* parent = GameObject::create("parent");
};

struct PoseCase {
    const char* name;
    std::function<TweenHandle(Transform&)> make;
    std::function<Vector3(const Transform&)> read;
    Vector3 end;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PoseCase. Without it a failing row would print as raw bytes.
void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.name;
}

class PoseTable : public TransformTweens, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PoseTable, ReachesItsEnd) {
    const PoseCase& c = GetParam();
    c.make(target).setEase(Ease::Linear);
    // Four quarter-second frames make up the one second that each row's tween lasts.
    step(4);
    test::expectNear(c.read(target), c.end);
}

Vector3 world(const Transform& t) {
    return t.position();
}
Vector3 local(const Transform& t) {
    return t.localPosition();
}
Vector3 scaleOf(const Transform& t) {
    return t.localScale();
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, PoseTable,
    ::testing::Values(
        PoseCase{"move",
                 [](Transform& tr) {
                     // The local position behind this end is (-5, 2.5, 0). A tween that wrote (0,
                     // 5, 0) as a local position would land at world (10, 10, 0).
                     return move(tr, {0, 5, 0}, 1.0f);
                 },
                 world,
                 {0, 5, 0}},
        PoseCase{"moveLocal",
                 [](Transform& tr) {
                     return moveLocal(tr, {0, 5, 0}, 1.0f);
                 },
                 local,
                 {0, 5, 0}},
        PoseCase{"moveX", [](Transform& tr) { return moveX(tr, 0.0f, 1.0f); }, world, {0, 4, 6}},
        PoseCase{"moveY", [](Transform& tr) { return moveY(tr, -1.0f, 1.0f); }, world, {12, -1, 6}},
        PoseCase{"moveZ", [](Transform& tr) { return moveZ(tr, 0.0f, 1.0f); }, world, {12, 4, 0}},
        PoseCase{"moveLocalX",
                 [](Transform& tr) { return moveLocalX(tr, 7.0f, 1.0f); },
                 local,
                 {7, 2, 3}},
        PoseCase{"moveLocalY",
                 [](Transform& tr) { return moveLocalY(tr, -1.0f, 1.0f); },
                 local,
                 {1, -1, 3}},
        PoseCase{"moveLocalZ",
                 [](Transform& tr) { return moveLocalZ(tr, 0.0f, 1.0f); },
                 local,
                 {1, 2, 0}},
        PoseCase{"scaleUniform",
                 [](Transform& tr) { return scale(tr, 0.5f, 1.0f); },
                 scaleOf,
                 {0.5f, 0.5f, 0.5f}},
        PoseCase{"scaleVector",
                 [](Transform& tr) {
                     return scale(tr, Vector3{1, 2, 3}, 1.0f);
                 },
                 scaleOf,
                 {1, 2, 3}},
        PoseCase{
            "scaleX", [](Transform& tr) { return scaleX(tr, 0.0f, 1.0f); }, scaleOf, {0, 1, 1}},
        PoseCase{
            "scaleY", [](Transform& tr) { return scaleY(tr, 0.2f, 1.0f); }, scaleOf, {1, 0.2f, 1}},
        PoseCase{
            "scaleZ", [](Transform& tr) { return scaleZ(tr, 3.0f, 1.0f); }, scaleOf, {1, 1, 3}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(TransformTweens, SingleAxisTweensLeaveTheOtherAxesToOtherWriters) {
    moveLocalY(target, 0.0f, 1.0f);
    step();
    // Another writer changes x and z but hands y back as the tween left it. A tween that stored
    // the whole vector at its start would put x back to 1 and z to 3 on the next frame.
    target.setLocalPosition({9, target.localPosition().y, 9});
    step(3);
    test::expectNear(target.localPosition(), {9, 0, 9});
}

struct TurnCase {
    const char* name;
    float startZ;
    // The angle to turn to, or the amount to add to startZ when relative is set.
    float endZ;
    bool relative;
    float quarterZ;  // the angle a quarter of the way, linear
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnTable : public TransformTweens, public ::testing::WithParamInterface<TurnCase> {};

// From 340 to 20 the short way is +40, so a quarter of it gives 350; from 0 to 270 it is -90,
// which gives -22.5. A relative turn is taken whole: -400 from 10 gives 10 - 100 = -90.
TEST_P(TurnTable, TakesTheShortWayUnlessRelative) {
    const TurnCase& c = GetParam();
    target.setLocalEulerAngles({0, 0, c.startZ});
    rotateLocal(target, {0, 0, c.endZ}, 1.0f).setEase(Ease::Linear).setRelative(c.relative);
    step();
    // Compared as orientations, not as angles, because one orientation has many readings: -22.5
    // and 337.5 are the same turn.
    EXPECT_TRUE(
        Quaternion::approximately(target.localRotation(), Quaternion::euler(0, 0, c.quarterZ)))
        << target.localEulerAngles().z;
    step(3);
    // The end alone can't tell whole turns from none, as 720 is the same orientation as 0. The
    // quarter-way check above, at 180, is what proves that the turns were made.
    const float endZ = c.relative ? c.startZ + c.endZ : c.endZ;
    EXPECT_TRUE(Quaternion::approximately(target.localRotation(), Quaternion::euler(0, 0, endZ)))
        << target.localEulerAngles().z;
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnTable,
    ::testing::Values(TurnCase{"acrossZeroUp", 340.0f, 20.0f, false, 350.0f},
                      TurnCase{"acrossZeroDown", 20.0f, 340.0f, false, 10.0f},
                      TurnCase{"threeQuartersIsAQuarterBack", 0.0f, 270.0f, false, -22.5f},
                      TurnCase{"negativeTargets", 90.0f, -90.0f + 1.0f, false, 45.25f},
                      TurnCase{"relativeKeepsWholeTurns", 0.0f, 720.0f, true, 180.0f},
                      TurnCase{"relativeBackwards", 10.0f, -400.0f, true, -90.0f}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(TransformTweens, WorldRotationUnderATurnedParent) {
    // With the parent turned by 30, a world angle of 90 has to be stored as a local one of 90 - 30
    // = 60.
    parent->transform().setEulerAngles({0, 0, 30});
    rotate(target, {0, 0, 90}, 0.5f);
    step(2);
    EXPECT_TRUE(Quaternion::approximately(target.rotation(), Quaternion::euler(0, 0, 90)));
    EXPECT_TRUE(Quaternion::approximately(target.localRotation(), Quaternion::euler(0, 0, 60)));
}

TEST_F(TransformTweens, IncrementalLoopsAddTheQuarterTurnEveryLoop) {
    target.setLocalEulerAngles({0, 0, 30});
    TweenHandle spin = rotateLocal(target, {0, 0, 120}, 0.5f)
                           .setEase(Ease::Linear)
                           .setLoops(kForever, LoopType::Incremental);
    // The first loop turns from 30 to 120, which is 90 per half-second loop and 45 per frame. Each
    // later loop starts where the last one ended instead of going back to 30, so the angles run on
    // past 360.
    const float expected[] = {75, 120, 165, 210, 255, 300, 345, 390, 435};
    for (float z : expected) {
        step();
        EXPECT_TRUE(Quaternion::approximately(target.localRotation(), Quaternion::euler(0, 0, z)))
            << "expected " << z << ", got " << target.localEulerAngles().z;
    }
    EXPECT_TRUE(spin.isActive());
    // Nine frames are 2.25 seconds, or four and a half loops of half a second; the half loop
    // doesn't count.
    EXPECT_EQ(spin.completedLoops(), 4);
}

TEST_F(TransformTweens, BlendedTurnsAddUpAndKeepWholeTurns) {
    // A wheel spun by more than two full turns while a second, small turn runs on top.
    target.setLocalEulerAngles({0, 0, 10});
    // Taken as an end orientation, -1000 would be the same as 80 and the wheel would barely turn.
    // As an amount it is 250 degrees backwards per frame.
    rotateBy(target, {0, 0, -1000}, 1.0f).setEase(Ease::Linear);
    rotateBy(target, {0, 0, 90}, 0.5f).setEase(Ease::Linear);
    step();
    EXPECT_TRUE(Quaternion::approximately(target.localRotation(),
                                          Quaternion::euler(0, 0, 10 - 250 + 45), 1e-3f));
    step(3);
    EXPECT_TRUE(Quaternion::approximately(target.localRotation(),
                                          Quaternion::euler(0, 0, 10 - 1000 + 90), 1e-3f))
        << target.localEulerAngles().z;
}

TEST_F(TransformTweens, QuaternionValuesTurnTheShortWay) {
    Quaternion q = Quaternion::euler(0, 0, 350);
    to<Quaternion>([&] { return q; }, [&](const Quaternion& v) { q = v; },
                   Quaternion::euler(0, 0, 30), 1.0f)
        .setEase(Ease::Linear);
    // From 350 to 30 the short way is +40, so halfway is 10. The long way, -320, would pass 190
    // here.
    step(2);
    EXPECT_TRUE(Quaternion::approximately(q, Quaternion::euler(0, 0, 10))) << q.eulerAngles().z;
    step(2);
    EXPECT_TRUE(Quaternion::approximately(q, Quaternion::euler(0, 0, 30)));
}

// Stand-ins for drawn things: anything with a colour, or with an alpha, gets the shortcuts.
struct Tinted : engine::Component {
    engine::Color color() const { return c; }
    void setColor(engine::Color v) { c = v; }
    engine::Color c{1, 0.5f, 0.25f, 1};
};
struct Faded : engine::Component {
    float alpha() const { return a; }
    void setAlpha(float v) { a = v; }
    float a = 1.0f;
};

TEST_F(TransformTweens, ColourAndAlphaShortcuts) {
    auto* tinted = object->addComponent<Tinted>();
    auto* faded = object->addComponent<Faded>();
    fade(*tinted, 0.0f, 1.0f).setEase(Ease::Linear);
    fade(*faded, 0.0f, 1.0f).setEase(Ease::Linear);
    step(2);
    EXPECT_FLOAT_EQ(tinted->c.a, 0.5f);
    EXPECT_FLOAT_EQ(faded->a, 0.5f);
    // An alpha tween leaves the other channels to whoever changes them.
    tinted->c.r = 0.0f;
    step(2);
    EXPECT_EQ(tinted->c, (engine::Color{0, 0.5f, 0.25f, 0}));
    EXPECT_FLOAT_EQ(faded->a, 0.0f);

    color(*tinted, engine::Color{1, 1, 1, 1}, 0.5f).setEase(Ease::Linear);
    // Half of the half-second tween: each channel is midway between (0, 0.5, 0.25, 0), where the
    // fade left it, and 1.
    step();
    EXPECT_EQ(tinted->c, (engine::Color{0.5f, 0.75f, 0.625f, 0.5f}));
    // Found by the component and by its object.
    EXPECT_TRUE(isTweening(*tinted));
    // The count is 1 because both fades have ended by now and only the colour tween is still
    // running.
    EXPECT_EQ(kill(*object), 1);
}

TEST_F(TransformTweens, GenericColourTweensThroughGetterAndSetter) {
    engine::Color c{0, 0, 0, 1};
    auto get = [&] { return c; };
    auto set = [&](const engine::Color& v) { c = v; };
    tweenColor(get, set, engine::Color{1, 1, 1, 0}, 0.5f).setEase(Ease::Linear);
    step();
    EXPECT_EQ(c, (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    step();
    // Starts after the colour tween has ended at (1, 1, 1, 0); were both running, they would both
    // write alpha. Red, green and blue must stay as they are.
    tweenAlpha(get, set, 1.0f, 0.5f).setEase(Ease::Linear);
    step(2);
    EXPECT_EQ(c, (engine::Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace tween
