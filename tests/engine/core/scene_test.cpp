// The build list, loading at the end of the frame, and what survives a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_build_error.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/core/linker.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine {
namespace {

using test::Linker;
using test::Recorder;

// Adds one for each frame the routine survives. The counter belongs to the test and must outlive
// the routine.
Routine countFrames(int* count) {
    for (;;) {
        co_await nextFrame();
        ++*count;
    }
}

class SceneTest : public test::EngineFixture {
public:
    // Scenes "Menu" and "Level", each with one recorded root named after the scene.
    void SetUp() override {
        for (const char* name : {"Menu", "Level"}) {
            // The builder runs later, at each load, so `name` is captured by value. It points to a
            // string literal, which stays valid after the loop.
            app.scenes().addScene(name, [this, name](Scene&) {
                GameObject::create(std::string(name) + "Root")
                    ->addComponent<Recorder>(&trace)
                    ->logFrames = false;
            });
        }
        app.scenes().loadImmediately("Menu");
        // Lets the first scene's onFirstFrame pass before the trace is cleared, so it cannot turn
        // up in a test's expected lines.
        frame();
        trace.clear();
    }
    SceneManager& scenes() { return app.scenes(); }
};

TEST_F(SceneTest, BuildList) {
    EXPECT_EQ(scenes().sceneCount(), 2);
    EXPECT_EQ(scenes().buildIndexOf("Level"), 1);
    EXPECT_EQ(scenes().buildIndexOf("Nowhere"), -1);
    EXPECT_EQ(scenes().sceneNameAt(0), "Menu");
    // Indices follow the order of adding. An index past the end gives an empty name, and an
    // unknown name gives -1.
    EXPECT_EQ(scenes().sceneNameAt(7), "");
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    EXPECT_EQ(scenes().activeScene()->buildIndex(), 0);
}

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrame) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*ask)(SceneManager&);
    };
    const Case cases[] = {
        {"by name", [](SceneManager& s) { s.loadScene("Level"); }},
        {"by index", [](SceneManager& s) { s.loadScene(1); }},
        {"second request wins",
         [](SceneManager& s) {
             s.loadScene("Menu");
             s.loadScene("Level");
         }},
        {"unknown request leaves the earlier one",
         [](SceneManager& s) {
             // The unknown name is refused without touching the pending request, so "Level" is
             // still what loads.
             s.loadScene("Level");
             s.loadScene("Nowhere");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended in "Level", so each one starts again from "Menu" with its first
        // frame over and an empty trace.
        scenes().loadImmediately("Menu");
        frame();
        trace.clear();
        const int hook = app.addHook(AppPhase::EndOfFrame, [this] {
            trace.push_back("end hook in " + scenes().activeSceneName());
        });
        c.ask(scenes());
        // Asking alone changes nothing: the old scene and its objects stay until the frame ends.
        EXPECT_EQ(scenes().activeSceneName(), "Menu");
        EXPECT_NE(GameObject::find("MenuRoot"), nullptr);
        frame();
        EXPECT_EQ(scenes().activeSceneName(), "Level");
        EXPECT_EQ(GameObject::find("MenuRoot"), nullptr);
        EXPECT_NE(GameObject::find("LevelRoot"), nullptr);
        // The hook still sees "Menu", so the load comes after the EndOfFrame hooks. The old scene
        // is then fully taken down before the new one comes alive, and LevelRoot's onFirstFrame is
        // left for the next frame.
        EXPECT_EQ(trace, (std::vector<std::string>{"end hook in Menu", "MenuRoot:onDisable",
                                                   "MenuRoot:onDestroy", "LevelRoot:onCreate",
                                                   "LevelRoot:onEnable"}));
        EXPECT_FALSE(scenes().loadPending());
        // The next case adds its own hook; leaving this one in would log the line twice.
        app.removeHook(hook);
    }
}

TEST_F(SceneTest, BadRequestsAreLoggedAndNothingChanges) {
    scenes().loadScene("Nowhere");
    // With two scenes the valid indices are 0 and 1, so 2 is the first one past the end.
    scenes().loadScene(2);
    scenes().loadScene(-1);
    scenes().loadImmediately("Nowhere");
    EXPECT_FALSE(scenes().loadPending());
    frame();
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    EXPECT_NE(GameObject::find("MenuRoot"), nullptr);
    EXPECT_TRUE(trace.empty());
    // Two of the four requests carry the name, while the two by index add only to the general
    // message counted below.
    EXPECT_EQ(logs.errors("Nowhere"), 2);
    EXPECT_EQ(logs.errors("cannot load scene"), 4);
}

TEST_F(SceneTest, LoadsAreAnnouncedInTheLog) {
    scenes().loadScene("Level");
    frame();
    EXPECT_EQ(logs.count(LogLevel::Info, "scene loaded: Level"), 1);
}

TEST_F(SceneTest, KeptObjectsSurviveWithTheirRoutines) {
    GameObject* keeper = GameObject::create("Keeper");
    keeper->addComponent<Recorder>(&trace)->logFrames = false;
    GameObject* holder = GameObject::create("Holder");
    GameObject* marked = GameObject::create("Marked");
    marked->transform().setParent(&holder->transform());
    int frames = 0;
    keeper->getComponent<Recorder>()->startRoutine(countFrames(&frames));
    keeper->keepAcrossScenes();
    // Marking a nested object keeps the tree from its root down, so Holder survives though it was
    // not marked itself.
    marked->keepAcrossScenes();  // keeps its root
    frame();
    trace.clear();
    // Taken after the first frame, so the comparison below covers just the two frames around the
    // load.
    const int before = frames;

    scenes().loadScene("Level");
    frame();
    frame();

    // No Keeper line appears: a kept object is carried over without being disabled, enabled or
    // created again.
    EXPECT_EQ(trace, (std::vector<std::string>{"MenuRoot:onDisable", "MenuRoot:onDestroy",
                                               "LevelRoot:onCreate", "LevelRoot:onEnable",
                                               "LevelRoot:onFirstFrame"}));
    EXPECT_EQ(GameObject::find("Keeper"), keeper);
    EXPECT_EQ(GameObject::find("Holder"), holder);
    EXPECT_EQ(holder->transform().find("Marked"), &marked->transform());
    EXPECT_TRUE(keeper->activeInHierarchy());
    // One step for the frame that loads and one for the frame after, so the routine loses no frame
    // to the load.
    EXPECT_EQ(frames, before + 2);
    // Keeper's and LevelRoot's; the one on MenuRoot is gone with its scene.
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>().size(), 2u);
}

TEST_F(SceneTest, ObjectKeptWhileItsSceneIsBuiltComesAlive) {
    scenes().addScene("WithManager", [this](Scene&) {
        GameObject* manager = GameObject::create("Manager");
        manager->addComponent<Recorder>(&trace)->logFrames = false;
        // Marks the object while the scene is still being built, before it has come alive. It must
        // still be switched on when the build is over.
        manager->keepAcrossScenes();
        GameObject::create("Plain")->addComponent<Recorder>(&trace)->logFrames = false;
    });
    scenes().loadScene("WithManager");
    frame();
    GameObject* manager = GameObject::find("Manager");
    ASSERT_NE(manager, nullptr) << "the kept object must be on";
    EXPECT_TRUE(manager->activeInHierarchy());
    frame();
    scenes().loadScene("Level");
    frame();
    EXPECT_EQ(GameObject::find("Manager"), manager);
    // Plain comes alive before Manager although it was built second: the scene's own objects go
    // first, then the kept one. The load of "Level" takes down Plain and leaves Manager without a
    // line.
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "MenuRoot:onDisable", "MenuRoot:onDestroy", "Plain:onCreate",
                         "Plain:onEnable", "Manager:onCreate", "Manager:onEnable",
                         "Plain:onFirstFrame", "Manager:onFirstFrame", "Plain:onDisable",
                         "Plain:onDestroy", "LevelRoot:onCreate", "LevelRoot:onEnable"}));
}

TEST_F(SceneTest, TimeScaleSurvivesALoad) {
    Time::setTimeScale(0.25f);
    scenes().loadScene("Level");
    frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
}

TEST_F(SceneTest, ALoadAskedDuringALoadHappensAtTheNextFrameEnd) {
    scenes().addScene("Bounce", [this](Scene&) {
        // The action is attached after addComponent has returned. That is early enough because
        // objects of a scene being built get onCreate after the build, which also puts the request
        // inside the load of "Bounce".
        GameObject::create("Bouncer")->addComponent<Recorder>(&trace)->on(
            "onCreate", [](Recorder&) { Application::current().scenes().loadScene("Level"); });
    });
    scenes().loadScene("Bounce");
    frame();
    EXPECT_EQ(scenes().activeSceneName(), "Bounce");
    // The request is neither carried out within the running load nor dropped: it stays pending
    // until the next frame ends.
    EXPECT_TRUE(scenes().loadPending());
    frame();
    EXPECT_EQ(scenes().activeSceneName(), "Level");
}

TEST_F(SceneTest, ObjectsOfTheBuiltSceneWaitForTheWholeBuild) {
    scenes().addScene("Pair", [this](Scene&) {
        GameObject* a = GameObject::create("A");
        a->addComponent<Recorder>(&trace)->logFrames = false;
        // These markers show where the builder stands, so an onCreate that came too early would
        // land between them in the trace.
        trace.push_back("built A");
        GameObject::create("B")->addComponent<Recorder>(&trace)->logFrames = false;
        trace.push_back("built B");
    });
    scenes().loadImmediately("Pair");
    // Both builds come first. Then A gets onCreate and onEnable as a pair before B gets either.
    EXPECT_EQ(trace, (std::vector<std::string>{"MenuRoot:onDisable", "MenuRoot:onDestroy",
                                               "built A", "built B", "A:onCreate", "A:onEnable",
                                               "B:onCreate", "B:onEnable"}));
}

TEST_F(SceneTest, ObjectsMadeWhileASceneUnloadsKeepTheirCallbacksPaired) {
    GameObject::find("MenuRoot")->getComponent<Recorder>()->on("onDisable", [this](Recorder&) {
        // Creates an object in the middle of the unload, when the scene it would belong to is
        // going away.
        GameObject::create("Straggler")->addComponent<Recorder>(&trace)->logFrames = false;
    });
    scenes().loadScene("Level");
    frame();
    // A second frame gives a leftover object the chance to run onFirstFrame and be noticed.
    frame();
    EXPECT_EQ(GameObject::find("Straggler"), nullptr);
    auto count = [this](const std::string& line) {
        return std::count(trace.begin(), trace.end(), line);
    };
    // The counts are compared with each other and not with 1, so it does not matter whether the
    // object came alive briefly or not at all, as long as no callback lacks its partner.
    EXPECT_EQ(count("Straggler:onEnable"), count("Straggler:onDisable"));
    EXPECT_EQ(count("Straggler:onCreate"), count("Straggler:onDestroy"));
    EXPECT_EQ(count("Straggler:onFirstFrame"), 0);
}

TEST_F(SceneTest, AFailingBuilderIsLoggedAndWhatItBuiltGoesLive) {
    scenes().addScene("Broken", [this](Scene&) {
        GameObject::create("Early")->addComponent<Recorder>(&trace)->logFrames = false;
        throw std::runtime_error("missing asset");
    });
    scenes().loadScene("Broken");
    frame();
    // An ordinary exception does not undo the load: the scene becomes active with what was built
    // before the throw. Going back to the scene before is kept for SceneBuildError.
    EXPECT_EQ(scenes().activeSceneName(), "Broken");
    EXPECT_NE(GameObject::find("Early"), nullptr);
    EXPECT_EQ(logs.errors("missing asset"), 1);
}

// A builder that refuses its scene (SceneBuildError) sends the game back to the scene before;
// nothing it made ever runs.
TEST_F(SceneTest, ARefusedSceneGoesBackToThePreviousOne) {
    struct Case {
        const char* label;
        const char* from;  // null: the first load of the run
        const char* back;  // the scene active afterwards
        bool returned;
    };
    const Case cases[] = {
        {"from a scene that builds", "Menu", "Menu", true},
        {"at the first load", nullptr, "", false},
        {"from a scene that refuses too", "Refusing", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A manager of its own for each case, because the application's has already loaded "Menu"
        // and could not show a first load.
        SceneManager manager;
        // Lets "Refusing" build the first time and throw the second, when the manager tries to go
        // back to it.
        bool previousRefuses = false;
        manager.addScene("Menu", [this](Scene& s) {
            GameObject::create("MenuRoot", &s)->addComponent<Recorder>(&trace)->logFrames = false;
        });
        manager.addScene("Refusing", [&, this](Scene& s) {
            if (!previousRefuses) {
                GameObject::create("RefusingRoot", &s);
                return;
            }
            throw SceneBuildError("also broken");
        });
        manager.addScene("Broken", [this](Scene& s) {
            GameObject::create("Half", &s)->addComponent<Recorder>(&trace)->logFrames = false;
            throw SceneBuildError("level_01.tmj: object 3: unknown class");
        });
        std::vector<SceneManager::BuildFailure> failures;
        manager.setOnBuildFailed(
            [&](const SceneManager::BuildFailure& f) { failures.push_back(f); });
        if (c.from) {
            manager.loadImmediately(c.from);
            // Set after the starting scene has loaded, so it affects only the way back. The
            // builder of "Menu" does not read it.
            previousRefuses = true;
        }
        trace.clear();
        manager.loadScene("Broken");
        // The load is applied by hand, since this manager is not the one that frame() drives.
        manager.applyPendingLoad();
        EXPECT_EQ(manager.activeSceneName(), c.back);
        // One report even when the way back fails too: it names "Broken" and its error, and "also
        // broken" appears only as `returned` being false.
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].scene, "Broken");
        EXPECT_EQ(failures[0].error, "level_01.tmj: object 3: unknown class");
        EXPECT_EQ(failures[0].returned, c.returned);
        // Half was created before the throw, yet it must not come alive.
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "Half:onCreate"), 0);
        EXPECT_EQ(logs.errors("scene 'Broken' cannot be built"), 1);
        // Resets the log so that the next case again counts from zero.
        logs.clear();
        // Removes the scene's objects while their manager still exists; it goes out of scope at
        // the end of the loop body.
        manager.unloadAll();
        frame();
    }
}

TEST_F(SceneTest, BuildersAndCallbacksMayExtendTheBuildList) {
    scenes().addScene("Growing", [this](Scene&) {
        // Adds many entries from inside a builder that is itself stored in the list. If the list
        // moves its entries as it grows, a reference held to the running one would dangle.
        for (int i = 0; i < 64; ++i)
            scenes().addScene("Extra" + std::to_string(i), {});
        GameObject::create("Grown");
    });
    scenes().loadScene("Growing");
    frame();
    EXPECT_EQ(scenes().activeSceneName(), "Growing");
    EXPECT_NE(GameObject::find("Grown"), nullptr);
    // The name is read for the log after the build, so a correct line shows that the entry
    // survived the growth.
    EXPECT_EQ(logs.count(LogLevel::Info, "scene loaded: Growing"), 1);
    // "Menu", "Level" and "Growing" make 3, and the added ones bring it to 67.
    EXPECT_EQ(scenes().sceneCount(), 3 + 64);
}

}  // namespace
}  // namespace engine
