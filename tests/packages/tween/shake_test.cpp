// Shakes and punches: bounds, exact ends, strength-zero timers, seeded repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/quaternion.hpp"
#include "engine/util/random.hpp"
#include "packages/tween/tweens.hpp"
#include "tests/packages/tween/tween_fixture.hpp"

namespace tween {
namespace {

using engine::Quaternion;
using engine::Vector3;

class ShakeTest : public test::TweenFixture {
public:
    // A power of two, so 64 frames add up to exactly one second with no rounding error.
    static constexpr double kFine = 1.0 / 64.0;

    ShakeTest() {
        // The seed makes each run draw the same random numbers. Position and rotation start away
        // from zero, so a shake that ended at zero instead of at its start would be noticed.
        engine::Random::seed(7);
        target.setLocalPosition({1, 2, 3});
        target.setLocalEulerAngles({0, 0, 20});
        target.setLocalScale({1, 1, 1});
    }
    // Local positions, one per fine frame, for a one-second position shake.
    std::vector<Vector3> positionTrail(Vector3 strength, ShakeOptions options) {
        // The 64 frames cover the whole second, so the last entry is the pose at the end of the
        // shake.
        shakePosition(target, 1.0f, strength, options);
        std::vector<Vector3> out;
        for (int i = 0; i < 64; ++i) {
            frame(kFine);
            out.push_back(target.localPosition());
        }
        return out;
    }
};

struct ShakeCase {
    const char* name;
    PoseChannel channel;
    Vector3 strength;
    bool fadeOut;
};

void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShakeEnds : public ShakeTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeEnds, EndsExactlyAtTheStartPose) {
    const ShakeCase& c = GetParam();
    const Vector3 position = target.localPosition();
    const Quaternion rotation = target.localRotation();
    const Vector3 size = target.localScale();
    bool moved = false;
    int completions = 0;
    // The update callback watches all three channels and records whether anything ever moved.
    // Without it, a shake that did nothing would pass the checks for an unchanged end pose.
    shake(target, c.channel, 1.0f, c.strength, {30, 20.0f, c.fadeOut})
        .onUpdate([&] {
            moved = moved || target.localPosition() != position ||
                    !(target.localRotation() == rotation) || target.localScale() != size;
        })
        .onComplete([&] { ++completions; });
    // 70 frames are about 1.09 s, a little past the end, so a second completion or a late write to
    // the pose would show.
    frames(70, kFine);
    EXPECT_TRUE(moved);
    EXPECT_EQ(completions, 1);
    // Compared exactly, without a tolerance: small errors would add up when an object is shaken
    // many times. The channels that were not shaken must be untouched as well.
    EXPECT_EQ(target.localPosition(), position);
    EXPECT_EQ(target.localRotation(), rotation);
    EXPECT_EQ(target.localScale(), size);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, ShakeEnds,
    ::testing::Values(ShakeCase{"position", PoseChannel::Position, {0.5f, 0.5f, 0}, true},
                      ShakeCase{"rotation", PoseChannel::Rotation, {0, 0, 40}, false},
                      ShakeCase{"scale", PoseChannel::Scale, {0.2f, 0.1f, 0}, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(ShakeTest, OffsetsStayWithinStrengthPerAxisAndFadeOut) {
    const Vector3 start = target.localPosition();
    const Vector3 strength{0.5f, 0.25f, 0};
    std::vector<Vector3> trail = positionTrail(strength, {10, 90.0f, true});
    float earlyPeak = 0.0f;
    float latePeak = 0.0f;
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const Vector3 d = trail[i] - start;
        EXPECT_LE(std::fabs(d.x), strength.x + 1e-5f);
        EXPECT_LE(std::fabs(d.y), strength.y + 1e-5f);
        // An axis with zero strength must not move at all, and it is left out of the size below
        // because it would divide by zero.
        EXPECT_EQ(d.z, 0.0f);
        // Size of the offset measured in strengths: 1 is a full-strength swing.
        const float size = std::hypot(d.x / strength.x, d.y / strength.y);
        // The axes share one limit: offsets of 0.3 and 0.2 are 0.6 and 0.8 of their strengths,
        // which together make exactly 1.
        EXPECT_LE(size, 1.0f + 1e-5f);
        if (i < trail.size() / 4)
            earlyPeak = std::max(earlyPeak, size);
        if (i >= trail.size() * 3 / 4)
            latePeak = std::max(latePeak, size);
    }
    // The first and last 16 of the 64 frames are compared. The early peak proves that the shake
    // starts strongly, so the low late peak means fading rather than a weak shake.
    EXPECT_GT(earlyPeak, 0.6f);
    EXPECT_LT(latePeak, 0.35f);
}

TEST_F(ShakeTest, SameSeedSameShake) {
    // Uses the seed from the constructor. Before each further trail the position and the seed are
    // set again, so that only the seed can make a difference.
    std::vector<Vector3> first = positionTrail({1, 1, 0}, {});
    target.setLocalPosition({1, 2, 3});
    engine::Random::seed(7);
    EXPECT_EQ(positionTrail({1, 1, 0}, {}), first);
    target.setLocalPosition({1, 2, 3});
    engine::Random::seed(8);
    EXPECT_NE(positionTrail({1, 1, 0}, {}), first);
}

TEST_F(ShakeTest, ZeroStrengthIsAPureTimer) {
    int completions = 0;
    TweenHandle timer =
        shakeRotation(target, 0.5f, Vector3::zero(), {30, 20.0f, false}).onComplete([&] {
            ++completions;
        });
    // Two steps of a quarter second fill the half second. The rotation is changed between them, so
    // the timer would overwrite it if it wrote a pose on its last update.
    step();
    // Others may turn the target meanwhile; the timer does not fight them.
    target.setLocalEulerAngles({0, 0, 75});
    step();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(Quaternion::approximately(target.localRotation(), Quaternion::euler(0, 0, 75)));
}

TEST_F(ShakeTest, EndlessLoopsRestartAroundTheCapturedPoseWithAShakeOnTop) {
    // Read before either shake starts, so it is the pose the idle shake captures.
    const Quaternion rest = target.localRotation();
    TweenHandle idle = shakeRotation(target, 1.0f, {0, 0, 5}, {30, 20.0f, true}).setLoops(kForever);
    // About 1.56 s, so the idle shake is in its second loop and off its rest pose when the
    // stronger shake begins.
    frames(100, kFine);
    int finished = 0;
    shakeRotation(target, 0.5f, {0, 0, 40}, {30, 20.0f, false}).onComplete([&] { ++finished; });
    // The stronger shake lasts 32 of these 40 frames, leaving a few for the idle shake to take
    // over again.
    frames(40, kFine);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(idle.isActive());
    // The idle shake still swings around the rest pose, not around the fall shake's.
    for (int i = 0; i < 64; ++i) {
        frame(kFine);
        EXPECT_LE(Quaternion::angle(target.localRotation(), rest), 5.0f + 1e-3f);
    }
    // An endless tween never completes by itself. Killing it with true must leave the target
    // exactly at rest rather than in mid-swing.
    idle.kill(true);
    EXPECT_EQ(target.localRotation(), rest);
}

TEST_F(ShakeTest, PunchSwingsTowardsThePunchFirstAndEndsAtStart) {
    const Quaternion rest = target.localRotation();
    float firstSwing = 0.0f;
    float minZ = 0.0f;
    punchRotation(target, {0, 0, 15}, 1.0f, 5, 1.0f).onUpdate([&] {
        // The rotation relative to the rest pose, which removes the starting 20 degrees. The angle
        // is then brought into -180 to 180, so 350 reads as a swing of -10.
        const float z = (rest.inverse() * target.localRotation()).eulerAngles().z;
        const float signedZ = z > 180.0f ? z - 360.0f : z;
        // Keeps the first swing that is not zero, as an update may arrive before the target has
        // turned.
        if (firstSwing == 0.0f)
            firstSwing = signedZ;
        minZ = std::min(minZ, signedZ);
    });
    frames(70, kFine);
    EXPECT_GT(firstSwing, 0.0f);
    EXPECT_LT(minZ, -5.0f);
    EXPECT_EQ(target.localRotation(), rest);
}

// The last argument of zero takes away the swing to the other side, so the target moves only
// between its start and the full punch.
TEST_F(ShakeTest, PunchWithoutElasticityNeverSwingsBack) {
    const Vector3 start = target.localPosition();
    punchPosition(target, {0, 1, 0}, 1.0f, 4, 0.0f);
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 70; ++i) {
        frame(kFine);
        lowest = std::min(lowest, target.localPosition().y - start.y);
        highest = std::max(highest, target.localPosition().y - start.y);
    }
    // The lowest value begins at zero, so this fails as soon as one frame dips below the start.
    // The two checks after it show that the punch went past half its strength but never beyond it.
    EXPECT_GE(lowest, 0.0f);
    EXPECT_GT(highest, 0.5f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_EQ(target.localPosition(), start);
}

}  // namespace
}  // namespace tween
