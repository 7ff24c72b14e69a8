/*
 * Builds level maps written to disk into scenes, once by calling the loader directly and otherwise
 * through a scene manager. A direct build returns its errors and warnings as data, while a scene
 * manager hands a failed build to a callback as one error text. So each test writes its map before
 * anything is built, and the failure tests set the callback before they load the level.
 */
#include "game/boot/level_map_loader.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/edge_collider2d.hpp"
#include "engine/settings/settings_store.hpp"
#include "game/data/game_layers.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/game/game_process_state.hpp"
#include "tests/game/level/level_content.hpp"

namespace game {
namespace {

class LevelMapLoaderTest : public engine::test::EngineFixture {
protected:
    LevelMapLoaderTest() : EngineFixture(&test::resetProcessState) {}

    // Makes a new loader for each call. In sceneBuilder(1) below it is a temporary, so the builder
    // it returns has to work after that loader is gone.
    LevelMapLoader loader() const {
        return LevelMapLoader(content.root(), content.types, content.prefabs);
    }
    // Scenes "Menu" and "Level 1" (built by the loader) on the fixture's application.
    void listScenes() {
        app.scenes().addScene("Menu",
                              [](engine::Scene& s) { engine::GameObject::create("Menu", &s); });
        app.scenes().addScene("Level 1", loader().sceneBuilder(1));
    }

    test::LevelContent content;
};

TEST_F(LevelMapLoaderTest, AGoodLevelBuildsItsObjectsAndGround) {
    content.writeLevel(1);
    engine::Scene scene("Level 1", 1);
    const auto problems = loader().build(content.levelPath(1), scene);
    // The message is evaluated only when the assertion fails, so front() is not called on the
    // empty error list of a good build.
    ASSERT_TRUE(problems.ok()) << problems.errors.front().what();
    // The tileset picture is not there: drawn plain, and said so.
    ASSERT_EQ(problems.warnings.size(), 1u);
    EXPECT_NE(std::string(problems.warnings[0].what()).find("ground.png"), std::string::npos);
    engine::GameObject* ground = nullptr;
    engine::GameObject* finish = nullptr;
    // Looks at the scene's roots only: an object nested under another would leave its pointer null
    // and fail the checks below.
    for (const auto& root : scene.roots()) {
        if (root->name() == "Ground")
            ground = root.get();
        if (root->name() == "Finish")
            finish = root.get();
    }
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->layer(), GameLayers::kPlatforms);
    EXPECT_EQ(ground->getComponents<engine::EdgeCollider2D>().size(), 1u);
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->getComponent<engine::BoxCollider2D>()->isTrigger());
    scene.unload();
}

TEST_F(LevelMapLoaderTest, ABrokenLevelSendsTheGameBackAndKeepsTheStore) {
    content.writeLevel(1, [](auto& map) {
        // Renames object 3's first property; the error expected below quotes this name as the map
        // spells it.
        test::LevelContent::object(map, 3)["properties"][0]["name"] = "isTriger";
    });
    listScenes();
    app.settings().setInt("Coin", 40);
    std::vector<engine::SceneManager::BuildFailure> failures;
    app.scenes().setOnBuildFailed([&](const auto& f) { failures.push_back(f); });

    // Menu has to be active first, or there would be no scene to return to when the level fails.
    app.scenes().loadImmediately("Menu");
    app.scenes().loadScene("Level 1");
    frame();
    EXPECT_EQ(app.scenes().activeSceneName(), "Menu");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].returned);
    const std::string& error = failures[0].error;
    EXPECT_NE(error.find("level_01.tmj has 1 error"), std::string::npos) << error;
    EXPECT_NE(error.find("object 3, property 'isTriger'"), std::string::npos) << error;
    EXPECT_EQ(app.settings().getInt("Coin", 0), 40);
}

TEST_F(LevelMapLoaderTest, ABrokenFirstLevelHasNothingToGoBackTo) {
    content.writeLevel(1, [](auto& map) { test::LevelContent::object(map, 2)["type"] = ""; });
    // A fresh manager with no scene loaded, unlike the fixture's application, so the failure
    // reports returned as false and the active name stays empty.
    engine::SceneManager scenes;
    scenes.addScene("Level 1", loader().sceneBuilder(1));
    std::vector<engine::SceneManager::BuildFailure> failures;
    scenes.setOnBuildFailed([&](const auto& f) { failures.push_back(f); });
    scenes.loadImmediately("Level 1");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(failures[0].returned);
    EXPECT_NE(failures[0].error.find("no object of class 'Start'"), std::string::npos);
    EXPECT_EQ(scenes.activeSceneName(), "");
    scenes.unloadAll();
}

}  // namespace
}  // namespace game
