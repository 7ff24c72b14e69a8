/*
 * Checks two ways of holding one current instance. With SceneBoss the newest replaces the older
 * and goes away with its scene; RunBoss keeps the first, moves its root object to the persistent
 * scene and destroys later duplicates. Registration happens when the component is created, so it
 * depends on the object being active and on GameState::isPlaying at that moment. The instances are
 * shared between tests, so SetUp resets both before a test makes its objects.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "game/utilities/common/persistent_singleton.hpp"
#include "game/utilities/common/singleton.hpp"
#include "tests/game/utilities/scene_fixture.hpp"

namespace Utilities::testing {
namespace {

using Common::GameState;
using Common::PersistentSingleton;
using Common::Singleton;

class SceneBoss : public Singleton<SceneBoss> {};

class RunBoss : public PersistentSingleton<RunBoss> {
public:
    // The base call must come first, as it decides whether this copy is kept and sets _enabled.
    // Returning early on false keeps a duplicate, or one made while not playing, from being set
    // up, so setUps counts accepted creations.
    void onCreate() override {
        PersistentSingleton::onCreate();
        if (!_enabled)
            return;
        ++setUps;
    }
    bool enabledFlag() const { return _enabled; }
    int setUps = 0;
};

class SingletonTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        SceneBoss::ResetInstanceForTests();
        RunBoss::ResetInstanceForTests();
        // The builder runs again when the scene is loaded again, so coming back to Menu makes a
        // second Services object with its own RunBoss.
        app_.scenes().addScene("Menu", [](engine::Scene& s) {
            engine::GameObject::create("Services", &s)->addComponent<RunBoss>();
        });
        app_.scenes().addScene("Level", [](engine::Scene& s) {
            engine::GameObject::create("Manager", &s)->addComponent<SceneBoss>();
        });
    }
};

TEST_F(SingletonTest, EmptyUntilOneIsCreated) {
    EXPECT_FALSE(SceneBoss::Instance());
    EXPECT_FALSE(RunBoss::Instance());

    // Built on a switched-off object: no creation yet, so still no instance.
    engine::GameObject* off = Create("Off");
    // Must come before addComponent, which on an active object would create the component at once.
    off->setActive(false);
    off->addComponent<SceneBoss>();
    off->addComponent<RunBoss>();
    EXPECT_FALSE(SceneBoss::Instance());
    EXPECT_FALSE(RunBoss::Instance());

    off->setActive(true);
    EXPECT_TRUE(SceneBoss::Instance());
    EXPECT_TRUE(RunBoss::Instance());
}

TEST_F(SingletonTest, NothingRegistersWhileTheGameIsNotPlaying) {
    // Set before the components are added, since the flag matters during their creation. TearDown
    // restores it.
    GameState::isPlaying = false;
    engine::GameObject* o = Create("Both");
    o->addComponent<SceneBoss>();
    auto* run = o->addComponent<RunBoss>();
    EXPECT_FALSE(SceneBoss::Instance());
    EXPECT_FALSE(RunBoss::Instance());
    EXPECT_FALSE(run->enabledFlag());
    EXPECT_FALSE(InPersistentScene(*o));
}

TEST_F(SingletonTest, LaterReplacesEarlierWithoutDestroyingIt) {
    auto* first = Create("First")->addComponent<SceneBoss>();
    auto* second = Create("Second")->addComponent<SceneBoss>();
    EXPECT_EQ(SceneBoss::Instance().tryGet(), second);
    EXPECT_TRUE(first->alive());
    EXPECT_FALSE(InPersistentScene(*second->gameObject()));
}

TEST_F(SingletonTest, DestroyingAReplacedOneKeepsTheCurrent) {
    auto* first = Create("First")->addComponent<SceneBoss>();
    auto* second = Create("Second")->addComponent<SceneBoss>();
    // A dying component may clear the instance only if it is the instance itself; otherwise
    // destroying first would unregister second.
    engine::GameObject::destroy(first->gameObject());
    EXPECT_EQ(SceneBoss::Instance().tryGet(), second);

    engine::GameObject::destroy(second->gameObject());
    EXPECT_FALSE(SceneBoss::Instance());

    auto* third = Create("Third")->addComponent<SceneBoss>();
    EXPECT_EQ(SceneBoss::Instance().tryGet(), third);
}

TEST_F(SingletonTest, SceneSingletonGoesWithItsScene) {
    app_.scenes().loadImmediately("Level");
    ASSERT_TRUE(SceneBoss::Instance());
    app_.scenes().loadImmediately("Menu");
    EXPECT_FALSE(SceneBoss::Instance());
}

TEST_F(SingletonTest, PersistentOneSurvivesSceneLoadsAndDuplicatesRemoveThemselves) {
    app_.scenes().loadImmediately("Menu");
    engine::Ref<RunBoss> first = RunBoss::Instance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->enabledFlag());
    EXPECT_EQ(first->setUps, 1);
    EXPECT_TRUE(InPersistentScene(*first->gameObject()));

    app_.scenes().loadImmediately("Level");
    EXPECT_TRUE(first);
    EXPECT_EQ(RunBoss::Instance(), first);

    // The menu comes back with its own copy, which must go away and leave the first in place.
    app_.scenes().loadImmediately("Menu");
    EXPECT_EQ(RunBoss::Instance(), first);
    // Still 1, as the first was carried over and not created again.
    EXPECT_EQ(first->setUps, 1);
    EXPECT_EQ(engine::GameObject::findObjectsOfType<RunBoss>(true).size(), 1u);
    // Both objects are named Services, so finding the first's object shows that the duplicate's is
    // gone.
    EXPECT_EQ(engine::GameObject::find("Services"), first->gameObject());
}

TEST_F(SingletonTest, PersistentDuplicateDestroysItsWholeObjectOnly) {
    auto* first = Create("First")->addComponent<RunBoss>();
    engine::GameObject* dup = Create("Duplicate");
    engine::GameObject* child = Create("Child", dup);
    // Refs are taken up front because the next addComponent destroys dup and its child before
    // returning, after which the raw pointers must not be used.
    engine::Ref<engine::GameObject> dupRef(dup), childRef(child);
    dup->addComponent<RunBoss>();

    EXPECT_FALSE(dupRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(first->alive());
    EXPECT_EQ(RunBoss::Instance().tryGet(), first);
}

TEST_F(SingletonTest, PersistentInstanceCanBeReplacedOnceDestroyed) {
    auto* first = Create("First")->addComponent<RunBoss>();
    engine::GameObject::destroy(first->gameObject());
    EXPECT_FALSE(RunBoss::Instance());

    auto* second = Create("Second")->addComponent<RunBoss>();
    EXPECT_EQ(RunBoss::Instance().tryGet(), second);
    EXPECT_TRUE(second->enabledFlag());
}

TEST_F(SingletonTest, PersistentSingletonOnAChildKeepsItsRoot) {
    engine::GameObject* root = Create("Root");
    engine::GameObject* holder = Create("Holder", root);
    holder->addComponent<RunBoss>();
    // The component sits on a child, yet the root is what moves, so holder keeps its parent.
    EXPECT_TRUE(InPersistentScene(*root));
    EXPECT_EQ(holder->parent(), root);
}

TEST_F(SingletonTest, ResetForgetsTheInstance) {
    Create("Boss")->addComponent<SceneBoss>();
    Create("Run")->addComponent<RunBoss>();
    SceneBoss::ResetInstanceForTests();
    RunBoss::ResetInstanceForTests();
    // No object is destroyed in this test, so the empty instances come from the resets alone.
    EXPECT_FALSE(SceneBoss::Instance());
    EXPECT_FALSE(RunBoss::Instance());
}

}  // namespace
}  // namespace Utilities::testing
