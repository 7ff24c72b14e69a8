/*
 * Checks how key events, window events, scripted lines and direct presses become down, held and up
 * states that change once per frame. Input is fed between frames, a step begins the next frame,
 * and the states are read after it, so a check placed before the step would still see the previous
 * frame. The frame strings depend on the fixture's step of 0.1 s. The last tests build their own
 * Input to cover which instance is current, running without an Application, and the frame hook
 * that attach installs.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "tests/engine/input/input_fixture.hpp"

namespace engine {
namespace {

// Turns the state of a control into a short string, so a whole press over several frames can be
// compared as one list and a failure prints the full sequence.
class InputStatesTest : public test::InputFixture {
public:
    // "d" down, "h" held, "u" up, "-" nothing, per frame.
    std::string code(Control c) const {
        std::string s;
        if (input.down(c))
            s += 'd';
        if (input.held(c))
            s += 'h';
        if (input.up(c))
            s += 'u';
        // A quiet frame gets a visible mark, which keeps it countable in the lists.
        return s.empty() ? "-" : s;
    }
    // Steps before it reads, so entry 0 already shows whatever was fed in just before the call,
    // and the clock has moved on by the given number of frames afterwards.
    std::vector<std::string> run(Control c, int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            step();
            out.push_back(code(c));
        }
        return out;
    }
};

// One script and the states it must give. The length of the frame list also decides how many
// frames are stepped, so a trailing "-" is what checks that nothing follows.
struct ScriptCase {
    const char* name;
    const char* script;
    Control control;
    std::vector<std::string> frames;  // from the frame at 0.1 s on
};

TEST(InputScriptStatesTest, ScriptedPressesGoThroughDownHeldUp) {
    // A press and its release are spread over two frames even when both fall due in one. With
    // "0.21 down left" and "0.25 up left" the frames at 0.1 and 0.2 are quiet, both lines are due
    // at 0.3, which shows "dh", and the "u" comes at 0.4.
    const ScriptCase cases[] = {
        {"hold", "0.2 down jump\n0.4 up jump", Control::Jump, {"-", "dh", "h", "u", "-"}},
        {"tap", "0.2 tap jump", Control::Jump, {"-", "dh", "u", "-"}},
        {"down and up in one frame",
         "0.21 down left\n0.25 up left",
         Control::Left,
         {"-", "-", "dh", "u", "-"}},
        {"two taps one frame apart",
         "0.1 tap camera\n0.3 tap camera",
         Control::Camera,
         {"dh", "u", "dh", "u"}},
        {"up without down", "0.1 up pause", Control::Pause, {"-", "-"}},
        {"repeated down holds once",
         "0.1 down right\n0.2 down right\n0.3 up right",
         Control::Right,
         {"dh", "h", "u", "-"}},
        {"out of order lines",
         "0.4 up right\n0.2 down right",
         Control::Right,
         {"-", "dh", "h", "u"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig per case starts the clock again and carries over no holds, which the times in
        // the scripts rely on.
        test::InputRig fresh;
        fresh.play(c.script);
        std::vector<std::string> got;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            fresh.step();
            std::string s;
            // The code() helper reads the fixture's own input, not this rig's, so the string is
            // built here in the same d, h, u order.
            if (fresh.input.down(c.control))
                s += 'd';
            if (fresh.input.held(c.control))
                s += 'h';
            if (fresh.input.up(c.control))
                s += 'u';
            got.push_back(s.empty() ? "-" : s);
        }
        EXPECT_EQ(got, c.frames);
    }
}

TEST_F(InputStatesTest, ScriptTimesAreUnscaled) {
    // Scaled time now stands still. The press due at 0.3 still arrives in the third frame, so
    // script times must be measured on the unscaled clock.
    Time::setTimeScale(0.0f);
    play("0.3 down right");
    EXPECT_EQ(run(Control::Right, 3), (std::vector<std::string>{"-", "-", "dh"}));
    EXPECT_EQ(input.horizontal(), 1.0f);
}

TEST_F(InputStatesTest, KeysMoveTheAxesAndBothDirectionsCancel) {
    step();
    input.keyEvent(SDL_SCANCODE_RIGHT, true);
    step();
    EXPECT_EQ(input.horizontal(), 1.0f);
    // A is a second key for Left. With Right still held the axis is 1 - 1 = 0, and letting go of
    // Right leaves -1.
    input.keyEvent(SDL_SCANCODE_A, true);
    step();
    EXPECT_EQ(input.horizontal(), 0.0f);
    input.keyEvent(SDL_SCANCODE_RIGHT, false);
    step();
    EXPECT_EQ(input.horizontal(), -1.0f);
    input.keyEvent(SDL_SCANCODE_W, true);
    step();
    EXPECT_EQ(input.vertical(), 1.0f);
    EXPECT_TRUE(input.held(Control::Jump)) << "W both jumps and climbs menus";
}

// The release is held back one frame when it arrives together with its press; otherwise a quick
// key press would leave no trace in any state.
TEST_F(InputStatesTest, AKeyPressedAndReleasedBetweenFramesIsSeen) {
    step();
    input.keyEvent(SDL_SCANCODE_SPACE, true);
    input.keyEvent(SDL_SCANCODE_SPACE, false);
    EXPECT_EQ(run(Control::Jump, 3), (std::vector<std::string>{"dh", "u", "-"}));
    EXPECT_EQ(code(Control::Submit), "-");
}

TEST_F(InputStatesTest, SdlKeyEventsIgnoreAutoRepeat) {
    // Zero initialisation leaves the repeat field at 0, which marks a real press.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    input.handleEvent(e);
    step();
    EXPECT_EQ(code(Control::Pause), "dh");
    EXPECT_EQ(code(Control::Cancel), "dh");
    // SDL keeps sending key down events with a nonzero repeat while a key stays pressed. Taking
    // one as a press would give "dh" again instead of "h".
    e.key.repeat = 1;
    input.handleEvent(e);
    step();
    EXPECT_EQ(code(Control::Pause), "h") << "a repeat is not a new press";
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    input.handleEvent(e);
    step();
    EXPECT_EQ(code(Control::Pause), "u");
}

// A control stays held while at least one of its keys is down, so lifting the first key gives
// neither an up nor a new down.
TEST_F(InputStatesTest, TwoKeysOfOneControlHoldItUntilBothAreUp) {
    input.keyEvent(SDL_SCANCODE_LEFT, true);
    input.keyEvent(SDL_SCANCODE_A, true);
    step();
    input.keyEvent(SDL_SCANCODE_LEFT, false);
    EXPECT_EQ(run(Control::Left, 1), std::vector<std::string>{"h"});
    input.keyEvent(SDL_SCANCODE_A, false);
    EXPECT_EQ(run(Control::Left, 1), std::vector<std::string>{"u"});
}

TEST_F(InputStatesTest, RebindingTakesEffectAtTheNextFrame) {
    // This replaces the whole key list of Jump. Space still belongs to Submit, so the same key
    // press below moves one control and leaves the other quiet.
    input.bindings().setKeys(Control::Jump, {SDL_SCANCODE_K});
    input.keyEvent(SDL_SCANCODE_SPACE, true);
    step();
    EXPECT_EQ(code(Control::Jump), "-");
    EXPECT_EQ(code(Control::Submit), "dh");
    input.keyEvent(SDL_SCANCODE_K, true);
    step();
    EXPECT_EQ(code(Control::Jump), "dh");
    // Unbinding a held key lets go of the control.
    input.bindings().unbindKey(Control::Jump, SDL_SCANCODE_K);
    step();
    EXPECT_EQ(code(Control::Jump), "u");
}

TEST_F(InputStatesTest, AnyKeyAndTheKeyForRebinding) {
    step();
    EXPECT_FALSE(input.anyKeyDown());
    // F5 has the higher scancode of the two, so getting it back shows that the order of pressing
    // decides, not the number.
    input.keyEvent(SDL_SCANCODE_F5, true);
    input.keyEvent(SDL_SCANCODE_G, true);
    step();
    EXPECT_TRUE(input.anyKeyDown());
    EXPECT_TRUE(input.anyKeyHeld());
    EXPECT_EQ(input.keyPressedThisFrame(), SDL_SCANCODE_F5);
    step();
    EXPECT_FALSE(input.anyKeyDown());
    EXPECT_TRUE(input.anyKeyHeld());
    EXPECT_FALSE(input.keyPressedThisFrame().has_value());
    // The two keys are still held but no longer new, so the down reported next can come only from
    // the pointer.
    input.tapPointer({10.0f, 10.0f});
    step();
    EXPECT_TRUE(input.anyKeyDown()) << "a tap counts";
}

TEST_F(InputStatesTest, LosingFocusReleasesKeysButNotScriptHolds) {
    play("0.1 down right");
    input.keyEvent(SDL_SCANCODE_SPACE, true);
    step();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The loss of focus is fed in like a key event and shows in the next frame: Jump goes up,
    // while the scripted Right stays held.
    input.handleEvent(e);
    step();
    EXPECT_EQ(code(Control::Jump), "u");
    EXPECT_EQ(code(Control::Right), "h");
}

TEST_F(InputStatesTest, ScriptedAppEventsGoToTheirSinkWhenDue) {
    // The lines are out of time order on purpose. They must arrive sorted by time, with the two at
    // 0.3 in the order they were written.
    play("0.3 background\n0.1 focus lost\n0.3 foreground\n0.5 focus gained\n");
    std::vector<std::pair<double, AppEvent>> seen;
    input.scriptPlayer()->setAppEventSink(
        [&](AppEvent e) { seen.emplace_back(app.timeState().unscaledTime, e); });
    for (int i = 0; i < 6; ++i)
        step();
    using Seen = std::vector<std::pair<double, AppEvent>>;
    // Stops the test on a wrong count, since the loop below indexes the four expected entries by
    // position.
    ASSERT_EQ(seen.size(), 4u);
    const Seen expected = {{0.1, AppEvent::FocusLost},
                           {0.3, AppEvent::Background},
                           {0.3, AppEvent::Foreground},
                           {0.5, AppEvent::FocusGained}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The clock is built up from steps, so its times need not equal the decimal literals bit
        // for bit.
        EXPECT_NEAR(seen[i].first, expected[i].first, 1e-9) << i;
        EXPECT_EQ(seen[i].second, expected[i].second) << i;
    }

    // Nowhere to send them: said, not lost silently.
    play("0.7 focus lost");
    step();
    // The sink was set on the player of the earlier script and does not carry over to the new one,
    // so the event ends in a warning that quotes its line.
    EXPECT_EQ(logs.count(LogLevel::Warning, "'0.7 focus lost' has nowhere to go"), 1);
}

TEST_F(InputStatesTest, NestedHoldsNeedAsManyReleases) {
    input.pressControl(Control::Camera);
    input.pressControl(Control::Camera);
    step();
    input.releaseControl(Control::Camera);
    EXPECT_EQ(run(Control::Camera, 1), std::vector<std::string>{"h"});
    input.releaseControl(Control::Camera);
    // One release more than there were presses: the control still goes up just once.
    input.releaseControl(Control::Camera);
    EXPECT_EQ(run(Control::Camera, 2), (std::vector<std::string>{"u", "-"}));
}

TEST(InputCurrentTest, TheNewestInputIsCurrentUntilDestroyed) {
    // Must run before an Input exists. Without one, tryCurrent gives null where current throws.
    EXPECT_EQ(Input::tryCurrent(), nullptr);
    EXPECT_THROW(Input::current(), std::logic_error);
    Input outer;
    {
        Input inner;
        EXPECT_EQ(&Input::current(), &inner);
    }
    EXPECT_EQ(&Input::current(), &outer);
}

TEST(InputWithoutEngineTest, WorksWithoutSdlOrAnApplication) {
    Input input;
    // A tap at time 0 is already due in the first frame, and its release comes with the second,
    // after which the script has finished.
    input.setScriptPlayer(
        std::make_unique<InputScriptPlayer>(InputScript::parse("0 tap jump", "inline")));
    input.beginFrame();  // no Application: time 0
    EXPECT_TRUE(input.down(Control::Jump));
    input.beginFrame(0.016);
    EXPECT_TRUE(input.up(Control::Jump));
    EXPECT_TRUE(input.scriptPlayer()->finished());
    EXPECT_TRUE(input.gamepads().empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(InputAttachTest, DetachingOrDestroyingStopsTheFrameHook) {
    ManualFrameClock clock;
    // The clock is declared before the application that points to it, so it outlives it.
    Application app{Application::Options{.clock = &clock, .settings = nullptr}};
    Input kept;
    kept.attach(app);
    // This press is still waiting when the Input is detached. It is not lost: it shows as down at
    // the end of the test, in the first frame after attaching again.
    kept.pressControl(Control::Jump);
    kept.detach();
    clock.advance(0.1);
    app.tick();
    EXPECT_FALSE(kept.held(Control::Jump)) << "a detached Input does not advance";
    {
        Input gone;
        gone.attach(app);
        clock.advance(0.1);
        app.tick();
    }
    // The hook of the destroyed Input must not run (the sanitizers would catch it).
    clock.advance(0.1);
    app.tick();
    kept.attach(app);
    clock.advance(0.1);
    app.tick();
    EXPECT_TRUE(kept.down(Control::Jump));
}

}  // namespace
}  // namespace engine
