/*
 * Checks how scripted taps and drags, the mouse and real fingers become a list of touches and one
 * pointer that follows the leading touch. Events collect between frames and take effect when the
 * next frame begins, where a touch gets its phase. A touch that ends stays listed for one more
 * frame as Ended or Canceled, and then it is gone. Mouse positions go through the window mapping,
 * and finger positions are first scaled up from fractions.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.hpp"
#include "tests/engine/input/input_fixture.hpp"

namespace engine {
namespace {

// Builds the SDL events by hand, so mouse and finger input can be tested without a device.
class PointerTest : public test::InputFixture {
public:
    // The last argument names the mouse the event comes from. SDL puts SDL_TOUCH_MOUSEID there for
    // mouse events it makes out of touches.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // x and y are fractions of the window from 0 to 1, not pixels. The window ID stays 0, so these
    // events belong to no window.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y,
                            SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Keeps the order of the touch list, which the tests with two fingers rely on.
    std::vector<TouchPhase> phases() const {
        std::vector<TouchPhase> out;
        for (const auto& t : input.touches())
            out.push_back(t.phase);
        return out;
    }
};

TEST_F(PointerTest, AScriptedTapIsDownOneFrameAndUpTheNext) {
    play("0.2 tap 960 540");
    step();
    EXPECT_FALSE(input.pointerHeld());
    step();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), Vector2(960.0f, 540.0f));
    ASSERT_NE(input.touch(Input::kScriptTouchId), nullptr);
    EXPECT_EQ(input.touch(Input::kScriptTouchId)->phase, TouchPhase::Began);
    step();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.pointerUp());
    // The touch is still listed in the frame it lifts, so code that walks the list can see the
    // end.
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    step();
    EXPECT_FALSE(input.pointerUp());
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(PointerTest, AScriptedDragFollowsItsLineFrameByFrameAndLiftsAtTheEnd) {
    // Down at 0.2 s, at the end point 0.4 s later, up there.
    play("0.2 drag 100 500 500 100 0.4");
    step();
    EXPECT_TRUE(input.touches().empty());
    // The drag covers 400 units each way in 0.4 s, so a frame of 0.1 s moves it 100 right and 100
    // towards smaller y. The frames run from 0.2 to 0.6.
    const Vector2 expected[] = {{100, 500}, {200, 400}, {300, 300}, {400, 200}, {500, 100}};
    const TouchPhase phase[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                TouchPhase::Moved, TouchPhase::Ended};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        step();
        // Looked up again after each step, because a pointer into the touch list may not outlast
        // the frame.
        const Touch* t = input.touch(Input::kScriptDragTouchId);
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->position.x, expected[i].x, 1e-3f);
        EXPECT_NEAR(t->position.y, expected[i].y, 1e-3f);
        EXPECT_EQ(t->phase, phase[i]);
        EXPECT_EQ(input.pointerPosition(), t->position);
    }
    EXPECT_TRUE(input.pointerUp());
    EXPECT_TRUE(input.scriptPlayer()->finished());
    step();
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(PointerTest, OverlappingDragsAreFingersOfTheirOwnBesideATap) {
    // Drag ids count downwards from kScriptDragTouchId, and the tap has an id of its own. Two
    // steps reach 0.2, where both drags and the tap are down. Both drags end at 0.4, so their ids
    // are free when the last one starts at 0.6, four steps later.
    play("0.1 drag 0 0 100 0 0.3\n0.2 drag 0 100 0 300 0.2\n0.2 tap 50 50\n0.6 drag 9 9 9 9 0.1");
    step();
    step();
    ASSERT_NE(input.touch(Input::kScriptDragTouchId), nullptr);
    ASSERT_NE(input.touch(Input::kScriptDragTouchId - 1), nullptr);
    ASSERT_NE(input.touch(Input::kScriptTouchId), nullptr);
    EXPECT_EQ(input.scriptPlayer()->activeDrags(), 2u);
    for (int i = 0; i < 4; ++i)
        step();
    // Both lifted: the next drag takes the first finger again.
    ASSERT_NE(input.touch(Input::kScriptDragTouchId), nullptr);
    EXPECT_EQ(input.touch(Input::kScriptDragTouchId)->phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(Input::kScriptDragTouchId - 1), nullptr);
}

TEST_F(PointerTest, MouseGoesThroughTheWindowMapping) {
    // The doubling makes a skipped or repeated mapping visible: window (100, 50) must come out as
    // (200, 100).
    input.setWindowToLogical([](Vector2 w) { return w * 2.0f; });
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 50;
    input.handleEvent(move);
    step();
    EXPECT_EQ(input.pointerPosition(), Vector2(200.0f, 100.0f)) << "hover moves the pointer";
    EXPECT_FALSE(input.pointerHeld());

    input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    step();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), Vector2(20.0f, 40.0f));
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Began}) << "the mouse is a finger too";

    // y is still 50 from the first motion, so window (30, 50) maps to (60, 100). The delta is
    // counted from the press at (20, 40), which gives (40, 60) in mapped units.
    move.motion.x = 30;
    input.handleEvent(move);
    step();
    EXPECT_EQ(input.pointerPosition(), Vector2(60.0f, 100.0f));
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.touches()[0].delta, Vector2(40.0f, 60.0f));

    // A frame without events turns a held touch Stationary.
    step();
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Stationary});
    input.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 30, 50));
    step();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Ended});
}

// SDL can report one touch as a mouse event too, and one mouse press as a finger too, and marks
// such copies with special ids. Both kinds are dropped here, or a single press would count twice.
TEST_F(PointerTest, SdlCopiesBetweenMouseAndTouchCountOnce) {
    input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    input.handleEvent(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    step();
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(PointerTest, TheFirstFingerLeadsThePointerAndEveryFingerIsTracked) {
    // No window: finger fractions are taken over the logical view.
    input.handleEvent(finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f));
    step();
    EXPECT_EQ(input.pointerPosition(), Vector2(480.0f, 540.0f));
    input.handleEvent(finger(SDL_FINGERDOWN, 2, 0.75f, 0.5f));
    // Finger 2 lands and moves before the same frame. It is still reported as Began, but already
    // at its latest place, 0.8 x 1920 = 1536.
    input.handleEvent(finger(SDL_FINGERMOTION, 2, 0.8f, 0.5f));
    step();
    EXPECT_EQ(input.pointerPosition(), Vector2(480.0f, 540.0f)) << "the second finger follows";
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Began}));
    EXPECT_FLOAT_EQ(input.touch(2)->position.x, 1536.0f);

    input.handleEvent(finger(SDL_FINGERUP, 1, 0.25f, 0.5f));
    step();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Stationary}));
    // With the leader gone the next finger down leads; the one still on the screen does not.
    input.handleEvent(finger(SDL_FINGERMOTION, 2, 0.9f, 0.5f));
    step();
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Moved});
    input.handleEvent(finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f));
    step();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), Vector2(192.0f, 108.0f));
}

TEST_F(PointerTest, AFingerDownAndUpBetweenFramesIsStillSeen) {
    input.fingerDown(4, {100.0f, 100.0f});
    // The lift waits for the following frame, so a very short touch still goes through Began and
    // Ended.
    input.fingerUp(4, {100.0f, 100.0f});
    step();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Began});
    step();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Ended});
}

TEST_F(PointerTest, LosingFocusCancelsFingers) {
    input.fingerDown(4, {100.0f, 100.0f});
    step();
    // The finger was taken away rather than lifted, so its phase is Canceled. The pointer reports
    // up all the same, so whoever waits for the end of a press gets it.
    input.releaseAll();
    step();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Canceled});
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Finger positions come as fractions of their window; with a real (dummy-driver) window they
// go through the window's size and then the window layer's mapping.
TEST(PointerWindowTest, FingersAreScaledByTheirWindowThenMapped) {
    // The driver is chosen when the video subsystem starts, so the hint has to be set before that.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // A machine that cannot start video skips the test instead of failing it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input test", 0, 0, 960, 540, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner scope ends the Input before the window is destroyed and video is shut down.
        Input input;
        input.setWindowToLogical([](Vector2 w) { return w * 2.0f; });
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 5;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.25f;
        // With a window given, its size of 960 by 540 scales the fractions: (0.5, 0.25) becomes
        // (480, 135), and the mapping doubles that to (960, 270).
        e.tfinger.windowID = SDL_GetWindowID(window);
        input.handleEvent(e);
        input.beginFrame(0.0);
        EXPECT_EQ(input.pointerPosition(), Vector2(960.0f, 270.0f));
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
