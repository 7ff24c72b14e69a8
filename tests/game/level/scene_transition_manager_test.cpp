/*
 * Checks the lifetime of the single scene transition object and the timing of its two clips. The
 * fixture registers the game types, points the resources at the real content and starts in an
 * empty "Splash" scene. Tests then build the transition on a new object and step frames by hand,
 * reading the cover's opacity from the canvas group below it.
 */
#include "game/level/scene_transition_manager.hpp"

#include <gtest/gtest.h>

#include "engine/assets/resources.hpp"
#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/types/type_registry.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/boot/game_types.hpp"
#include "game/utilities/common/game_state.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace game {
namespace {

class SceneTransitionManagerTest : public engine::test::EngineFixture {
protected:
    SceneTransitionManagerTest() : EngineFixture(&test::resetProcessState) {
        // The clips drive a field by its registered name.
        GameTypes::registerAll(types);
        engine::Resources::setRoot(INK_SOURCE_CONTENT_DIR);
        app.scenes().addScene("Splash", {});
        app.scenes().addScene("Main", {});
        app.scenes().loadImmediately("Splash");
    }
    engine::TypeRegistry types;
    // Declared after `types`, so it is constructed once the registry exists and destroyed before
    // it.
    engine::TypeRegistry::Scope scope{types};

    static SceneTransitionManager* make() {
        return SceneTransitionManager::Build(*engine::GameObject::create("Transition"));
    }
    static float coverAlpha(const SceneTransitionManager& m) {
        return m.gameObject()->getComponentInChildren<engine::CanvasGroup>()->alpha();
    }
};

TEST_F(SceneTransitionManagerTest, OneInstanceSurvivesSceneLoadsAndLaterCopiesGo) {
    SceneTransitionManager* first = make();
    EXPECT_EQ(SceneTransitionManager::Instance(), first);
    // The game object is kept, not the component, so its destroyed flag can be read straight away,
    // before a frame runs.
    engine::GameObject* second = make()->gameObject();
    EXPECT_TRUE(second->destroyed());
    EXPECT_EQ(SceneTransitionManager::Instance(), first);

    app.scenes().loadImmediately("Main");
    frame();
    EXPECT_EQ(SceneTransitionManager::Instance(), first);
    // Living in the persistent scene is what carries the object through the load of "Main".
    EXPECT_TRUE(first->gameObject()->scene()->persistent());

    engine::GameObject::destroy(first->gameObject());
    EXPECT_TRUE(SceneTransitionManager::Instance().empty());
}

TEST_F(SceneTransitionManagerTest, PlaysTheOutroThenTheIntroOnceAtStart) {
    SceneTransitionManager* m = make();
    ASSERT_EQ(m->animation->clipNames().size(), 2u);
    EXPECT_EQ(coverAlpha(*m), 0.0f);
    frame(0.25);
    EXPECT_EQ(m->animation->playingClip(), "Outro");
    frame(0.25);
    frame(0.25);
    // After 0.75 seconds the second clip is running and the cover is still partly visible; another
    // 4 * 0.25 = 1 second must finish it.
    EXPECT_EQ(m->animation->playingClip(), "Intro");
    EXPECT_GT(coverAlpha(*m), 0.0f);
    frames(4, 0.25);
    EXPECT_FALSE(m->animation->isPlaying());
    EXPECT_FLOAT_EQ(coverAlpha(*m), 0.0f) << "the screen is clear again";
    // One more second shows that neither clip starts again by itself.
    frames(4, 0.25);
    EXPECT_FALSE(m->animation->isPlaying()) << "once only";
    EXPECT_EQ(logs.errors(), 0);
}

}  // namespace
}  // namespace game
