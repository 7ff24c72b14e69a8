/*
 * Drives ScreenFader through fade events and checks its alpha, fading state and input blocking
 * frame by frame. A test makes a fader with an id, triggers a FadeRequest, steps the clock and
 * compares the alpha with the value worked out for the elapsed time. An alpha of 1 means covered
 * and 0 means clear, so a fade-in here raises alpha and a fade-out lowers it. The last test covers
 * the easing functions that fades may use, without any fader. Time scale is shared engine state,
 * so a test that changes it has to set it back.
 */
#include "kit/fader/screen_fader.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/ease.hpp"
#include "kit/fader/fade_events.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit {
namespace {

// A quarter second is exact in binary, so four frames add up to exactly one second with no
// rounding.
constexpr double kStep = 0.25;

class ScreenFaderTest : public engine::test::EngineFixture {
protected:
    ScreenFaderTest() : EngineFixture(&test::resetProcessState) { frame(kStep); }

    ScreenFader* makeFader(int id) {
        auto* f = engine::GameObject::create("Fader")->addComponent<ScreenFader>();
        f->setId(id);
        return f;
    }
};

TEST_F(ScreenFaderTest, DirectionsTimeScaleAndStartStates) {
    enum class Kind { In, Out };
    struct Case {
        const char* name;
        Kind kind;
        float startAlpha;
        float timeScale;
        bool ignoreTimeScale;
        float duration;
        int frames;
        float expected;
        bool stillFading;
    };
    // Expected values follow from frames times kStep times time scale, divided by the duration. At
    // time scale 0.5, four frames give 4 * 0.25 * 0.5 = 0.5 of a one second fade. A fade-out jumps
    // to 1 first, so one frame from a clear screen gives 0.75, while a fade-in keeps its start:
    // from 0.5, half the time covers half of what is left, giving 0.75.
    const Case cases[] = {
        {"fade-out clears a covered screen", Kind::Out, 1.0f, 1.0f, false, 1.0f, 4, 0.0f, false},
        {"fade-out is halfway after half its time", Kind::Out, 1.0f, 1.0f, false, 1.0f, 2, 0.5f,
         true},
        {"fade-out starts covered even from clear", Kind::Out, 0.0f, 1.0f, false, 1.0f, 1, 0.75f,
         true},
        {"fade-in covers a clear screen", Kind::In, 0.0f, 1.0f, false, 1.0f, 4, 1.0f, false},
        {"fade-in goes on from where the cover is", Kind::In, 0.5f, 1.0f, false, 1.0f, 2, 0.75f,
         true},
        {"game time waits at time scale 0", Kind::Out, 1.0f, 0.0f, false, 1.0f, 8, 1.0f, true},
        {"real time goes on at time scale 0", Kind::In, 0.0f, 0.0f, true, 1.0f, 4, 1.0f, false},
        {"game time follows the time scale", Kind::In, 0.0f, 0.5f, false, 1.0f, 4, 0.5f, true},
        {"no duration is at once", Kind::In, 0.0f, 1.0f, false, 0.0f, 0, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before may have left the scale at 0 or 0.5, so the new fader is set up at normal
        // speed.
        engine::Time::setTimeScale(1.0f);
        ScreenFader* f = makeFader(3);
        f->setAlpha(c.startAlpha);
        engine::Time::setTimeScale(c.timeScale);
        FadeRequest r;
        r.duration = c.duration;
        r.curve = engine::Ease::Linear;
        r.faderId = 3;
        r.ignoreTimeScale = c.ignoreTimeScale;
        if (c.kind == Kind::In)
            FadeInEvent::trigger(r);
        else
            FadeOutEvent::trigger(r);
        // The row without a duration runs zero frames, so its fade must be finished when trigger
        // returns.
        frames(c.frames, kStep);
        EXPECT_NEAR(f->alpha(), c.expected, 1e-4f);
        EXPECT_EQ(f->fading(), c.stillFading);
        // The next row makes another fader with id 3; this one must not be left to answer the same
        // request.
        engine::GameObject::destroy(f->gameObject());
    }
    engine::Time::setTimeScale(1.0f);
}

TEST_F(ScreenFaderTest, ACompleteFadeEndsInTheFrameItsTimeIsUp) {
    // A caller that waits the fade's duration must find the screen covered then.
    ScreenFader* f = makeFader(0);
    FadeRequest r;
    r.duration = 1.0f;
    const double askedAt = engine::Time::time();
    FadeInEvent::trigger(r);
    // Ten steps of 0.1 can sum to slightly less than 1.0. Without the small tolerance the loop
    // could run one frame more and let a fade that ends late pass.
    while (engine::Time::time() < askedAt + 1.0 - 1e-9)
        frame(0.1);
    EXPECT_FLOAT_EQ(f->alpha(), 1.0f);
    EXPECT_FALSE(f->fading());
}

// Both faders get the same event, but only id 1 matches. InCubic at half time is 0.5 cubed, so
// alpha is 0.125 where a linear fade would show 0.5.
TEST_F(ScreenFaderTest, OnlyItsOwnIdAndTheCurveShapesThePath) {
    ScreenFader* mine = makeFader(1);
    ScreenFader* other = makeFader(2);
    FadeRequest r;
    r.duration = 1.0f;
    r.curve = engine::Ease::InCubic;
    r.faderId = 1;
    FadeInEvent::trigger(r);
    frames(2, kStep);
    EXPECT_NEAR(mine->alpha(), 0.125f, 1e-4f);
    EXPECT_FLOAT_EQ(other->alpha(), 0.0f);
    // Stopping freezes the alpha where it is; it neither finishes the fade nor clears the cover.
    FadeStopEvent::trigger(1);
    frames(2, kStep);
    EXPECT_NEAR(mine->alpha(), 0.125f, 1e-4f);
    EXPECT_FALSE(mine->fading());
}

TEST_F(ScreenFaderTest, BlocksInputWhileAnyPartIsCovered) {
    ScreenFader* f = makeFader(0);
    EXPECT_FALSE(f->blocksInput());
    EXPECT_FALSE(ScreenFader::anyBlocksInput());
    FadeRequest r;
    r.duration = 1.0f;
    r.curve = engine::Ease::Linear;
    FadeOutEvent::trigger(r);
    // Alpha is 0.75, 0.5 and 0.25 after these frames, and a partial cover still blocks. The fourth
    // frame reaches 0 and lets input through.
    for (int i = 0; i < 3; ++i) {
        frame(kStep);
        EXPECT_TRUE(f->blocksInput());
        EXPECT_TRUE(ScreenFader::anyBlocksInput());
    }
    frame(kStep);
    EXPECT_FALSE(f->blocksInput());
    f->setAlpha(0.01f);
    EXPECT_TRUE(ScreenFader::anyBlocksInput());
    // A switched-off fader is not drawn, so it blocks nothing.
    f->setEnabled(false);
    EXPECT_FALSE(ScreenFader::anyBlocksInput());
    // Disabling leaves the alpha itself untouched, so the blocking check must look at the enabled
    // state too.
    EXPECT_EQ(f->coverColor().a, 0.01f);
}

TEST_F(ScreenFaderTest, AuthoredCoveredStartsCovered) {
    auto* o = engine::GameObject::create("Hub fader");
    // The object stays inactive until the start flag is set, so the fader finds the flag already
    // in place when it is activated.
    o->setActive(false);
    auto* f = o->addComponent<ScreenFader>();
    f->setStartCovered(true);
    o->setActive(true);
    EXPECT_FLOAT_EQ(f->alpha(), 1.0f);
    EXPECT_TRUE(f->blocksInput());
}

TEST(FadeEasesTest, EveryFadeEaseRunsOneWayFromZeroToOne) {
    for (engine::Ease e : kFadeEases) {
        SCOPED_TRACE(std::string(engine::easeName(e)));
        EXPECT_NEAR(engine::evaluateEase(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::evaluateEase(e, 1.0f), 1.0f, 1e-6f);
        // Progress outside 0 to 1 is clamped, so a frame that overshoots the duration can't push
        // the alpha past its end.
        EXPECT_NEAR(engine::evaluateEase(e, -1.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::evaluateEase(e, 2.0f), 1.0f, 1e-6f);
        float last = 0.0f;
        for (int i = 1; i <= 20; ++i) {
            const float v = engine::evaluateEase(e, static_cast<float>(i) / 20.0f);
            EXPECT_GE(v, last - 1e-6f);
            last = v;
        }
        EXPECT_EQ(engine::parseEase(engine::easeName(e)), std::optional<engine::Ease>(e));
    }
    // The first half of InOutCubic is 4t cubed: 4 * 0.015625 = 0.0625 at a quarter.
    EXPECT_NEAR(engine::evaluateEase(engine::Ease::InOutCubic, 0.25f), 0.0625f, 1e-6f);
    EXPECT_NEAR(engine::evaluateEase(engine::Ease::InOutCubic, 0.5f), 0.5f, 1e-6f);
    // Names for parsing are those easeName returns; the C++ enumerator's spelling is not accepted.
    EXPECT_EQ(engine::parseEase("InOutCubic"), std::nullopt);
}

}  // namespace
}  // namespace kit
