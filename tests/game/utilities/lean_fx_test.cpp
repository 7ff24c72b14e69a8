/*
 * Checks the short UI effects that scale, tint, shake or fade a target and then restore it. The
 * fixture starts the effects component, then makes an image whose scale and colour differ from the
 * usual defaults, so a reset to defaults cannot pass for a restore. Tests start an effect, step
 * frames of a chosen length, and compare the target, the callback count and the number of running
 * effects. They also cover the single registered instance, restarts, empty or vanished targets and
 * a stopped time scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "game/utilities/components/simple_lean_fx.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

using namespace Components;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

class LeanFxTest : public engine::test::UiFixture {
protected:
    LeanFxTest() : UiFixture(&game::test::resetProcessState) {
        fx = GameObject::create("LeanFX")->addComponent<SimpleLeanFX>();
        // One frame passes before any test uses the component, so it has started by then.
        frames(1);
        image = imageBox("Target", {960, 540}, {100, 100});
        image->transform().setLocalScale({2, 2, 1});
        image->setColor({0.2f, 0.4f, 0.6f, 0.5f});
    }
    engine::Transform& target() { return image->transform(); }

    SimpleLeanFX* fx = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(LeanFxTest, TheFirstRegistersAndASecondRemovesItself) {
    EXPECT_EQ(SimpleLeanFX::instance(), fx);
    GameObject* second = GameObject::create("Second");
    second->addComponent<SimpleLeanFX>();
    // The duplicate goes away over the following frames, not inside addComponent, so the lookup by
    // name has to wait.
    frames(2);
    EXPECT_EQ(GameObject::find("Second"), nullptr);
    EXPECT_EQ(SimpleLeanFX::instance(), fx);
    // Destroying the registered component must also clear the instance, or later callers would
    // reach a dead object.
    GameObject::destroy(fx->gameObject());
    frames(1);
    EXPECT_EQ(SimpleLeanFX::instance(), nullptr);
}

TEST_F(LeanFxTest, TheDefaultCurves) {
    EXPECT_FLOAT_EQ(fx->mBubbleAnim.evaluate(0.25f), 1.1f);
    EXPECT_FLOAT_EQ(fx->mBubbleAnim.evaluate(0.75f), 0.9f);
    EXPECT_FLOAT_EQ(fx->mFadeInAndOutAnim.evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(fx->mFadeInAndOutAnim.evaluate(1.0f), 0.0f);
    EXPECT_EQ(fx->mShakeAnim, fx->mBubbleAnim);
}

// Each effect moves its target away from where it was in the middle of its run and brings it
// back exactly at its end, calling its callback once.
TEST_F(LeanFxTest, EveryEffectPlaysAndComesBackToWhereItStarted) {
    // Each row pairs a call that starts an effect with a measure of the one property it changes.
    // The same image serves all rows, so a leftover from one effect would also disturb the next.
    struct Case {
        const char* name;
        std::function<void(SimpleLeanFX&, engine::Image&, std::function<void()>)> play;
        // How far from the start state the target is (0 at rest).
        std::function<float(engine::Image&)> away;
        float seconds;
    } cases[] = {
        {"bubble",
         [](SimpleLeanFX& f, engine::Image& i, auto cb) { f.Bubble(&i.transform(), 0.5f, cb); },
         [](engine::Image& i) { return std::abs(i.transform().localScale().x - 2.0f); }, 0.5f},
        {"highlight",
         [](SimpleLeanFX& f, engine::Image& i, auto cb) { f.SingleHightLight(&i, 0.5f, cb); },
         [](engine::Image& i) { return std::abs(i.color().r - 0.2f); }, 0.5f},
        {"shake",
         [](SimpleLeanFX& f, engine::Image& i, auto cb) { f.Shake(&i.transform(), 0.5f, 8, cb); },
         [](engine::Image& i) { return std::abs(i.rectTransform().anchoredPosition().x); }, 0.5f},
        {"fade out", [](SimpleLeanFX& f, engine::Image& i, auto cb) { f.FadeOut(&i, 0.5f, cb); },
         [](engine::Image& i) { return std::abs(i.color().a - 0.5f); }, 0.5f},
        {"fade in", [](SimpleLeanFX& f, engine::Image& i, auto cb) { f.FadeIn(&i, 0.5f, cb); },
         [](engine::Image& i) { return std::abs(i.color().a - 0.5f); }, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vector2 position = image->rectTransform().anchoredPosition();
        int finished = 0;
        c.play(*fx, *image, [&finished] { ++finished; });
        // Keeps the largest distance, since a shake or a bubble passes through its rest value on
        // the way and one sample could read 0.
        float furthest = 0.0f;
        // Eight frames of 1/20 s reach 0.4 s of the 0.5 s run, so the callback must not have fired
        // yet.
        for (int i = 0; i < 8; ++i) {
            frame(1.0 / 20.0);  // not a fraction of the shake's swing, so it is seen off centre
            furthest = std::max(furthest, c.away(*image));
        }
        EXPECT_GT(furthest, 0.01f);
        EXPECT_EQ(finished, 0);
        // Six more frames of 1/16 s bring the total to 0.775 s, well past the end; the count of 1
        // also shows that the callback does not repeat.
        frames(6, 1.0 / 16.0);
        EXPECT_EQ(finished, 1);
        // The comparisons are exact because an effect has to put back the stored start values; a
        // small rest left by each run would add up over repeated use.
        EXPECT_EQ(target().localScale(), (Vector3{2, 2, 1}));
        EXPECT_EQ(image->rectTransform().anchoredPosition(), position);
        const Color col = image->color();
        EXPECT_EQ(col, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
        EXPECT_EQ(fx->Running(), 0);
    }
}

TEST_F(LeanFxTest, ARepeatedBubbleStartsFromTheRestingScale) {
    int finished = 0;
    fx->Bubble(&target(), 0.5f, [&finished] { ++finished; });
    // This is 0.1875 s into a 0.5 s bubble, so the scale is off 2. Taking that scale as the new
    // start would let quick taps make the target drift.
    frames(3, 1.0 / 16.0);
    EXPECT_NE(target().localScale().x, 2.0f);
    // A second tap mid-bubble: the first ends (and says so), the second starts from 2.
    fx->Bubble(&target(), 0.5f, [&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(target().localScale().x, 2.0f);
    // Twelve frames of 1/16 s last 0.75 s, enough for the second bubble to end and add its own
    // callback to the first one's.
    frames(12, 1.0 / 16.0);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(target().localScale(), (Vector3{2, 2, 1}));
}

TEST_F(LeanFxTest, NothingToAnimateFinishesAtOnceAndAGoneTargetIsLeftAlone) {
    int finished = 0;
    // With no duration the callback runs inside the call, before any frame, so a caller waiting
    // for it is never left hanging.
    fx->Shake(&target(), 0.0f, 5, [&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(fx->Bubble(nullptr), 0);

    fx->FadeOut(image, 0.5f, [&finished] { ++finished; });
    frames(2, 1.0 / 16.0);
    GameObject::destroy(image->gameObject());
    frames(12, 1.0 / 16.0);
    // The count stays at the shake's 1: a fade whose image is destroyed is dropped without calling
    // back. Code that must go on after a fade cannot rely on the callback if the target may
    // disappear.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(fx->Running(), 0);
}

TEST_F(LeanFxTest, EffectsRunOnRealTime) {
    // At scale 0 scaled time stands still, yet 0.5 s of frames finish the 0.25 s bubble, so
    // effects still play while the game is paused this way.
    engine::Time::setTimeScale(0.0f);
    int finished = 0;
    fx->Bubble(&target(), 0.25f, [&finished] { ++finished; });
    frames(8, 1.0 / 16.0);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace Utilities::testing
