/*
 * Drives the platform through SDL's own event queue and checks what reaches listeners, components,
 * Screen and the app. The event tests queue everything first and then call pumpEvents, because
 * delivery happens inside the pump and not when an event is pushed or posted. Most tests run with
 * no video. The last two hand the app, a platform and a renderer to a Runner on a fixed clock,
 * then check how many frames it ran and whether it wrote a screenshot.
 */
#include "engine/platform/platform.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/platform/runner.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics_device.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Puts pause and focus callbacks in one list as words, so a single comparison checks both kinds
// and their order relative to each other.
class PauseWatcher : public Component {
public:
    void onApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void onApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    std::vector<std::string> seen;
};

class PlatformTest : public test::EngineFixture {
protected:
    // SDL copies the event, so the address of the parameter is enough. The result is 1 only when
    // the event was queued; 0 means a filter dropped it. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event windowEvent(std::uint8_t what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // Only the scancode is filled in. The key symbol, modifiers and repeat count stay zero, so a
    // handler that looked at the symbol would not recognise these keys.
    static SDL_Event key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        return e;
    }
};

TEST_F(PlatformTest, ListenersSeeEveryEventEvenHeadless) {
    Platform platform({.video = Platform::Video::None});
    std::vector<std::uint32_t> a, b;
    // The id is kept so that this listener alone can be removed later; the second one stays for
    // the whole test.
    int first = platform.addEventListener([&](const SDL_Event& e) { a.push_back(e.type); });
    platform.addEventListener([&](const SDL_Event& e) { b.push_back(e.type); });
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    push(user);
    push(key(SDL_SCANCODE_A));
    platform.pumpEvents(app);
    EXPECT_EQ(a, (std::vector<std::uint32_t>{SDL_USEREVENT, SDL_KEYDOWN}));
    EXPECT_EQ(b, a);
    // The third event must reach only the remaining listener: a stays at two entries while b grows
    // to three.
    platform.removeEventListener(first);
    push(user);
    platform.pumpEvents(app);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 3u);
}

TEST_F(PlatformTest, WindowEventsPauseAndFocusTheGame) {
    Platform platform({.video = Platform::Video::None});
    auto* w = GameObject::create("w")->addComponent<PauseWatcher>();
    // All five events wait in the queue for one pump, so the expected list also proves that they
    // are handled in order. Five events give four callbacks, because the repeated minimize adds
    // nothing.
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));  // told once
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    platform.pumpEvents(app);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

// Input scripts send these: they must reach listeners (the input lets go of keys on a lost
// focus) and components the way the system's own events do.
TEST_F(PlatformTest, PostedAppEventsArriveLikeTheSystemsOwn) {
    Platform platform({.video = Platform::Video::None});
    auto* w = GameObject::create("w")->addComponent<PauseWatcher>();
    std::vector<std::uint32_t> heard;
    platform.addEventListener([&](const SDL_Event& e) {
        // Window events share one type, so the sub-event is noted for them and the type for the
        // rest. The expected list below therefore shows focus changes arriving as window events,
        // but background and foreground as app events.
        heard.push_back(e.type == SDL_WINDOWEVENT ? e.window.event : e.type);
    });
    for (AppEvent e :
         {AppEvent::FocusLost, AppEvent::Background, AppEvent::Foreground, AppEvent::FocusGained})
        platform.postAppEvent(e);
    EXPECT_TRUE(w->seen.empty()) << "delivered by the next pump, where system events arrive";
    platform.pumpEvents(app);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_EQ(heard, (std::vector<std::uint32_t>{
                         SDL_WINDOWEVENT_FOCUS_LOST, SDL_APP_WILLENTERBACKGROUND,
                         SDL_APP_DIDENTERFOREGROUND, SDL_WINDOWEVENT_FOCUS_GAINED}));
}

TEST_F(PlatformTest, QuitEndsTheRunAndF11TogglesFullScreen) {
    Platform platform({.video = Platform::Video::None});
    push(key(SDL_SCANCODE_F11));
    platform.pumpEvents(app);
    EXPECT_TRUE(platform.fullScreen());
    EXPECT_TRUE(Screen::fullScreen());
    // Now the change goes the other way: what is set through Screen has to show in the platform
    // too, so the two cannot drift apart.
    Screen::setFullScreen(false);
    EXPECT_FALSE(platform.fullScreen());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    platform.pumpEvents(app);
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(PlatformTest, PointersBecomeScreenPointsFromTheBottomLeft) {
    Platform platform({.video = Platform::Video::None});
    // Mouse input is in pixels from the top left, touch input in fractions of the screen from 0 to
    // 1, and both results count up from the bottom. Mouse (100, 80) gives y = 1080 - 80 = 1000.
    // Touch (0.5, 0.25) gives x = 0.5 * 1920 = 960 and y = 1080 - 270 = 810.
    struct Case {
        Vector2 in;
        bool touch;
        Vector2 screen;
    };
    const Case cases[] = {
        {{0, 0}, false, {0, 1080}},      {{1920, 1080}, false, {1920, 0}},
        {{100, 80}, false, {100, 1000}}, {{0.5f, 0.25f}, true, {960, 810}},
        {{1, 1}, true, {1920, 0}},
    };
    for (const Case& c : cases) {
        Vector2 s = c.touch ? platform.touchToScreen(c.in.x, c.in.y)
                            : platform.mouseToScreen(c.in.x, c.in.y);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.in.x << "," << c.in.y;
    }
}

TEST_F(PlatformTest, RunnerWritesTheScreenshotAtItsGameTime) {
    Screen::setSize(320, 180);
    Platform platform(
        {.video = Platform::Video::Offscreen, .logicalWidth = 320, .logicalHeight = 180});
    RenderSystem renderer(app, platform.graphics());
    GameObject* cam = GameObject::create("Camera");
    cam->addComponent<Camera>()->setBackgroundColor({1, 0, 0, 1});
    // The background turns green at game time 0.5: the picture shows which frame was taken.
    double switchAt = 0.5;
    // The small tolerance is there because a time summed from steps of 0.1 can round to just under
    // its target, which would delay the switch by a whole frame.
    app.addHook(AppPhase::PostLate, [&] {
        if (app.timeState().time >= switchAt - 1e-9)
            Camera::main()->setBackgroundColor({0, 1, 0, 1});
    });
    const fs::path file = fs::temp_directory_path() / "inkstride_runner_shot.png";
    // Clears a picture left by an earlier run, so the load below can only find one written by this
    // run. Removing a missing file is no error.
    fs::remove(file);
    Runner::Options o;
    o.fixedClock = &clock;
    o.frameDt = 0.1;
    o.screenshot = file;
    o.screenshotAt = 0.5;
    Runner runner(app, platform, renderer, o);
    // The options give no frame count, yet the run is expected to end with the frame that takes
    // the screenshot.
    std::uint64_t frames = runner.run();
    EXPECT_TRUE(runner.screenshotWritten());
    EXPECT_EQ(frames, 5u);  // five steps of 0.1 s reach game time 0.5
    auto shot = ImageFile::load(file);
    EXPECT_EQ(shot->width(), 320);
    // The background is still red at 0.4, so a green pixel shows that the picture holds the frame
    // of time 0.5 and not the one before it.
    EXPECT_EQ(shot->pixel(10, 10), (Color32{0, 255, 0, 255}));
    Screen::setSize(Screen::kLogicalWidth, Screen::kLogicalHeight);
}

TEST_F(PlatformTest, RunnerStopsAtItsFrameLimit) {
    Platform platform({.video = Platform::Video::None});
    // Even without video the platform has to supply a graphics device, since the renderer is built
    // on it.
    RenderSystem renderer(app, platform.graphics());
    Runner::Options o;
    o.fixedClock = &clock;
    o.frames = 7;
    Runner runner(app, platform, renderer, o);
    EXPECT_EQ(runner.run(), 7u);
    EXPECT_FALSE(runner.screenshotWritten());
}

}  // namespace
}  // namespace engine
