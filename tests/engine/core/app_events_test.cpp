// Pause, focus and quit from the platform, and which components hear them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/util/clock.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine {
namespace {

using test::Recorder;

// Sends pause, focus and quit events to a running application and compares the callbacks that
// arrive with an expected list. Recorders append "object:callback" lines to a shared trace, so
// order, repeats and absences all show in one comparison. The fixture builds one object for each
// way of being reachable or not, then runs a frame and clears the trace so that start-up callbacks
// stay out of the results. The shutdown cases build their own application instead, because they
// end it from inside its own callbacks and keep ticking it afterwards. The last test covers the
// list of notices for the player, which is emptied by reading it.
class AppEventsTest : public test::EngineFixture {
public:
    // "On" hears events; "Disabled", "Off" (switched off) and "Template" (detached) do not.
    void SetUp() override {
        GameObject::create("On")->addComponent<Recorder>(&trace)->logFrames = false;
        GameObject::create("Disabled")->addComponent<Recorder>(&trace)->setEnabled(false);
        // The recorder is added while the object is still on, and switching off comes after. By
        // the time of shutdown it is already disabled, so only onDestroy is left for it.
        GameObject* off = GameObject::create("Off");
        off->addComponent<Recorder>(&trace);
        off->setActive(false);
        GameObject::create("Kept")->addComponent<Recorder>(&trace)->logFrames = false;
        GameObject::find("Kept")->keepAcrossScenes();
        tmpl = GameObject::createDetached("Template");
        tmpl->addComponent<Recorder>(&trace);
        frame();
        trace.clear();
    }
    // Owned by the test, not by a scene. As a member of the derived class it is destroyed before
    // the fixture's application, which is therefore still there when the template goes.
    std::unique_ptr<GameObject> tmpl;
};

TEST_F(AppEventsTest, PauseAndFocusReachEnabledComponentsOfObjectsThatAreOn) {
    // No frame runs in this test, so every line in the trace was delivered inside the notify call
    // itself. Each event reaches both listeners before the next one starts.
    app.notifyFocus(false);
    app.notifyPause(true);
    app.notifyPause(false);
    app.notifyFocus(true);
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "On:onApplicationFocus(false)", "Kept:onApplicationFocus(false)",
                         "On:onApplicationPause(true)", "Kept:onApplicationPause(true)",
                         "On:onApplicationPause(false)", "Kept:onApplicationPause(false)",
                         "On:onApplicationFocus(true)", "Kept:onApplicationFocus(true)"}));
}

TEST_F(AppEventsTest, ShutdownQuitsOnceThenUnloadsEverything) {
    app.shutdown();
    // The second call must add nothing to the trace.
    app.shutdown();
    // Quit goes to every listener first, while all objects still exist, and only then are objects
    // taken down. "Disabled" and "Off" hear no quit and no onDisable, but they still get
    // onDestroy. The kept object goes last, and the template is not touched.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"On:onApplicationQuit", "Kept:onApplicationQuit",
                                        "On:onDisable", "On:onDestroy", "Disabled:onDestroy",
                                        "Off:onDestroy", "Kept:onDisable", "Kept:onDestroy"}));
}

TEST_F(AppEventsTest, AQuitCallbackThatThrowsDoesNotStopTheOthers) {
    GameObject::find("On")->getComponent<Recorder>()->on(
        "onApplicationQuit", [](Recorder&) { throw std::runtime_error("cannot quit"); });
    app.shutdown();
    // Stops the test before trace[1] is read from a trace that is too short.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[1], "Kept:onApplicationQuit");
    EXPECT_EQ(logs.errors("cannot quit"), 1);
    EXPECT_EQ(logs.errors("'On'"), 1) << "the log names the object";
}

// Holds the trace by reference, so the vector must outlive the routine. The first wait moves the
// shutdown into a later tick. The push right after it uses the routine's own frame, which must
// still exist then. The second wait must never return.
Routine shutDownFromARoutine(std::vector<std::string>& trace) {
    co_await nextFrame();
    Application::current().shutdown();
    trace.push_back("routine went on");
    co_await nextFrame();
    trace.push_back("routine resumed");
}

// Each case asks for shutdown from a different place that is still on the call stack, and all must
// end with the same result.
TEST(ShutdownInsideAFrameTest, FreesNothingThatIsStillRunning) {
    struct Case {
        const char* name;
        // Installs the shutdown trigger. It is called after the warm-up frame, so nothing fires
        // early.
        std::function<void(Application&, Recorder&, std::vector<std::string>&)> arm;
    };
    const Case cases[] = {
        {"from onUpdate",
         [](Application&, Recorder& r, auto&) {
             r.on("onUpdate", [](Recorder& self) {
                 Application::current().shutdown();
                 // Writes to the component after shutdown has returned. If shutdown had freed it
                 // at once, this would be a write to freed memory.
                 self.logFrames = true;  // the caller is still there to touch
             });
         }},
        {"from a routine", [](Application&, Recorder& r,
                              auto& trace) { r.startRoutine(shutDownFromARoutine(trace)); }},
        {"from a delayed call",
         [](Application&, Recorder& r, auto&) {
             r.invoke([] { Application::current().shutdown(); }, 0.0);
         }},
        {"from an app event outside the frame",
         [](Application&, Recorder& r, auto&) {
             r.on("onApplicationPause(true)", [](Recorder& self) {
                 Application::current().shutdown();
                 self.logFrames = true;
             });
         }},
        {"from a hook",
         [](Application& app, Recorder&, auto&) {
             app.addHook(AppPhase::PostLate, [] { Application::current().shutdown(); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualFrameClock clock;
        std::vector<std::string> trace;
        // Clock and trace are declared first, so they outlive the application that uses them.
        Application app(Application::Options{.clock = &clock, .settings = nullptr});
        auto* r = GameObject::create("R")->addComponent<Recorder>(&trace);
        r->logFrames = false;
        GameObject::create("Other")->addComponent<Recorder>(&trace)->logFrames = false;
        clock.advance(0.001);
        app.tick();
        trace.clear();
        c.arm(app, *r, trace);
        // Sent in every case, but only the app event case has something waiting for it, and there
        // shutdown runs with no tick in progress.
        app.notifyPause(true);
        // One tick is enough to trigger the shutdown. The others show that ticking afterwards is
        // harmless and would resume the routine if it had survived.
        for (int i = 0; i < 3; ++i) {
            clock.advance(0.001);
            app.tick();
        }
        auto count = [&](const std::string& line) {
            return std::count(trace.begin(), trace.end(), line);
        };
        EXPECT_EQ(count("R:onApplicationQuit"), 1);
        EXPECT_EQ(count("Other:onDestroy"), 1);
        EXPECT_EQ(count("routine resumed"), 0);
        // Whatever was held back while callbacks were running has been freed by now.
        EXPECT_EQ(app.buriedCount(), 0u);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PlayerNoticeTest, NoticesAreTakenOnce) {
    ManualFrameClock clock;
    Application app(Application::Options{.clock = &clock, .settings = nullptr});
    app.postPlayerNotice("first");
    app.postPlayerNotice("second");
    // Notices come back in the order posted, and taking them clears the list.
    EXPECT_EQ(app.takePlayerNotices(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(app.takePlayerNotices().empty());
}

}  // namespace
}  // namespace engine
