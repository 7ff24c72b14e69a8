/*
 * Tests what LevelRig::build adds to a level scene: camera, fader, background and level manager,
 * and how it treats a manager that is already there. LevelRigTest makes the scene contents by hand
 * and runs the rig inside the scene's builder. LevelRigFromMapTest goes through a written map file
 * and the map loader instead, so the manager's fields come from map properties before the rig sees
 * them. In both, the map's content must exist before the rig is built.
 */
#include "game/level/level_rig.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/boot/level_map_loader.hpp"
#include "game/level/background_follower.hpp"
#include "kit/fader/screen_fader.hpp"
#include "kit/fader/screen_fader_renderer.hpp"
#include "packages/camera/camera_brain.hpp"
#include "tests/game/level/level_content.hpp"
#include "tests/game/level/level_scene_fixture.hpp"

namespace game::testing {
namespace {

using engine::Bounds;
using engine::Vector3;

class LevelRigTest : public LevelSceneFixture {
protected:
    // A level as the map builder leaves it (player, start, maybe a placed manager), then the rig.
    void LoadRigged(int level, Bounds bounds, std::function<void(engine::Scene&)> fromMap = {}) {
        const std::string name = "Level " + std::to_string(level);
        // The builder runs inside loadImmediately below, and it keeps its own copies of the bounds
        // and the callback.
        app_.scenes().addScene(name, [this, bounds, fromMap](engine::Scene& s) {
            engine::GameObject* p = engine::GameObject::create("Stickman", &s);
            p->setTag("Player");
            p->addComponent<SpyPlayer>();
            engine::GameObject* st = engine::GameObject::create("Start", &s);
            st->setTag("Start");
            st->transform().setPosition({2.0f, 2.0f, 0.0f});
            if (fromMap)
                fromMap(s);
            // Comes last, so the rig finds the player, the start marker and whatever fromMap
            // placed.
            rig = LevelRig::build(s, bounds);
        });
        // The scene is added without a check for an existing one of that name, so each call within
        // a test uses a new level number.
        app_.scenes().loadImmediately(name);
        player = engine::GameObject::findWithTag("Player")->getComponent<SpyPlayer>();
    }

    // The orthographic size is half the view's height, so size 5 at aspect 2 gives a box 20 wide
    // and 10 high. Depth is flattened to zero, since only x and y are compared.
    static Bounds ViewOf(const engine::Camera& cam) {
        const float h = cam.orthographicSize();
        const Vector3 at = cam.transform().position();
        return Bounds(Vector3(at.x, at.y, 0.0f), Vector3(2.0f * h * cam.aspect(), 2.0f * h, 0.0f));
    }
    // Edges that touch count as covered, and z is ignored.
    static bool Covers(const Bounds& outer, const Bounds& inner) {
        return outer.min().x <= inner.min().x && outer.min().y <= inner.min().y &&
               outer.max().x >= inner.max().x && outer.max().y >= inner.max().y;
    }

    LevelRig rig;
    // Given as centre and size, so the map spans x from -10 to 70 and y from -7 to 23.
    const Bounds mapBounds{Vector3(30.0f, 8.0f, 0.0f), Vector3(80.0f, 30.0f, 0.0f)};
};

TEST_F(LevelRigTest, BuildsCameraFaderBackgroundAndManager) {
    LoadRigged(2, mapBounds);
    ASSERT_NE(rig.cameraObject, nullptr);
    EXPECT_EQ(engine::Camera::main(), rig.cameraObject->getComponent<engine::Camera>());
    EXPECT_NE(rig.cameraObject->getComponent<vcam::CameraBrain>(), nullptr);
    engine::GameObject* vcamObject = rig.virtualCamera->gameObject();
    EXPECT_NE(vcamObject->getComponent<vcam::CameraConfiner>(), nullptr);
    EXPECT_NE(vcamObject->getComponent<vcam::FramingTransposer>(), nullptr);
    auto* cc = vcamObject->getComponent<StickmanCameraController>();
    ASSERT_NE(cc, nullptr);
    // The session's camera button owns the lens size.
    EXPECT_FALSE(cc->UseOrthographicZoom);
    EXPECT_TRUE(cc->InstantRepositionCameraOnRespawn);
    EXPECT_EQ(engine::Bounds(rig.levelManager->LevelBounds), mapBounds);
    EXPECT_EQ(rig.levelManager->Background.tryGet(),
              rig.background->getComponent<engine::SpriteRenderer>());
    EXPECT_NE(rig.fader->gameObject()->getComponent<kit::ScreenFaderRenderer>(), nullptr);

    Frame();
    // The tolerance allows for a cover that has already begun to fade during this one frame.
    EXPECT_NEAR(rig.fader->alpha(), 1.0f, 0.01f) << "the level opens covered";
    EXPECT_EQ(rig.background->getComponent<engine::SpriteRenderer>()->sprite(),
              rig.levelManager->BackgroundList[1].BackgroundSprite)
        << "level 2 shows the second set";
    Seconds(1.1);
    EXPECT_FLOAT_EQ(rig.fader->alpha(), 0.0f);
    // The link to the player is checked only after frames have run, not straight after the build.
    EXPECT_EQ(cc->PlayerController.tryGet(), player);
}

TEST_F(LevelRigTest, UsesTheManagerTheMapPlaced) {
    struct Case {
        const char* what;
        bool setBounds;
        Bounds expected;
    };
    const Bounds own(Vector3(1, 1, 0), Vector3(6, 6, 0));
    int level = 3;
    // The cases load as levels 3 and 4. With no bounds of its own the manager takes the map's;
    // with a box around (1, 1) of size 6 it must keep that box.
    for (const Case& c : {Case{"left unset", false, mapBounds}, Case{"set", true, own}}) {
        // The callback borrows the case and the box by reference, which holds because the scene is
        // built before LoadRigged returns.
        LoadRigged(level++, mapBounds, [&](engine::Scene& s) {
            auto* m = engine::GameObject::create("Manager From Map", &s)
                          ->addComponent<StickmanLevelManager>();
            m->backgroundChangeLevelInterval = 4;
            if (c.setBounds)
                m->LevelBounds = own;
        });
        EXPECT_EQ(rig.levelManager->gameObject()->name(), "Manager From Map") << c.what;
        EXPECT_EQ(rig.levelManager->backgroundChangeLevelInterval, 4) << c.what;
        EXPECT_EQ(engine::Bounds(rig.levelManager->LevelBounds), c.expected) << c.what;
        // A count of one shows that the rig added no second manager and that the previous case's
        // manager is gone.
        EXPECT_EQ(engine::GameObject::findObjectsOfType<StickmanLevelManager>().size(), 1u);
    }
}

TEST_F(LevelRigTest, BackgroundKeepsFillingTheViewAsTheCameraRuns) {
    LoadRigged(1, mapBounds);
    Frame();
    auto* cam = rig.cameraObject->getComponent<engine::Camera>();
    auto* detail = rig.background->transform()
                       .find("Detail")
                       ->gameObject()
                       ->getComponent<engine::SpriteRenderer>();
    auto* fade = rig.background->transform()
                     .find("fadeBG")
                     ->gameObject()
                     ->getComponent<engine::SpriteRenderer>();
    // Starting from zero means the detail layer must already have moved off its origin at the
    // first stop.
    float lastDetailX = 0.0f;
    // The stops include -5 and 60, near the map's sides at -10 and 70, as well as points further
    // in.
    for (float x : {-5.0f, 10.0f, 35.0f, 60.0f}) {
        player->transform().setPosition({x, 4.0f, 0.0f});
        // Gives the camera time to follow the jump before its view is measured.
        Seconds(3.0);
        const Bounds view = ViewOf(*cam);
        const std::string at = "player at " + std::to_string(x);
        EXPECT_TRUE(
            Covers(rig.background->getComponent<engine::SpriteRenderer>()->worldBounds(), view))
            << at;
        EXPECT_TRUE(Covers(fade->worldBounds(), view)) << at;
        EXPECT_TRUE(Covers(detail->worldBounds(), view)) << at;
        EXPECT_NE(detail->transform().localPosition().x, lastDetailX) << at << ": it scrolls";
        lastDetailX = detail->transform().localPosition().x;
    }
}

// Maps place the manager as an object of its class and set its fields from properties.
class LevelRigFromMapTest : public LevelSceneFixture {
protected:
    // Builds the map object as JSON. The outer braces of "properties" form an array and each inner
    // group one object. LevelBounds is a string property whose text is itself JSON, which lets a
    // test pass in a malformed box.
    static nlohmann::json ManagerObject(std::string bounds) {
        return {{"id", 40},
                {"name", "Level Manager"},
                {"type", "StickmanLevelManager"},
                {"point", true},
                {"x", 0},
                {"y", 0},
                {"width", 0},
                {"height", 0},
                {"rotation", 0},
                {"visible", true},
                {"properties",
                 {{{"name", "backgroundChangeLevelInterval"}, {"type", "int"}, {"value", 5}},
                  {{"name", "LevelBounds"}, {"type", "string"}, {"value", std::move(bounds)}}}}};
    }
    // Adds the manager to the second layer of the good level, writes it as level_07.tmj and loads
    // that file. Errors come back in the result, so a test can inspect them.
    LevelMapLoader::Problems Build(engine::Scene& scene, const std::string& bounds) {
        content.writeLevel(7, [&](nlohmann::json& map) {
            map["layers"][1]["objects"].push_back(ManagerObject(bounds));
        });
        return LevelMapLoader(content.root(), content.types, content.prefabs)
            .build(content.levelPath(7), scene);
    }
    game::test::LevelContent content;
};

TEST_F(LevelRigFromMapTest, PropertiesConfigureThePlacedManager) {
    engine::Scene scene("Level 7", 7);
    const auto problems = Build(scene, R"({"center": [4, 2], "size": [20, 8]})");
    // The error text is read only when the assertion fails, so an empty error list is not touched
    // on success.
    ASSERT_TRUE(problems.ok()) << problems.errors.front().what();
    // The box passed here differs from the one in the map, so the check below shows which of the
    // two wins.
    const LevelRig built = LevelRig::build(scene, Bounds(Vector3(30, 8, 0), Vector3(80, 30, 0)));
    EXPECT_EQ(built.levelManager->gameObject()->name(), "Level Manager");
    EXPECT_EQ(built.levelManager->backgroundChangeLevelInterval, 5);
    EXPECT_EQ(engine::Bounds(built.levelManager->LevelBounds),
              Bounds(Vector3(4, 2, 0), Vector3(20, 8, 0)));
    // This scene was made directly and not through the app's scene list, so the fixture's
    // unloadAll does not cover it.
    scene.unload();
}

TEST_F(LevelRigFromMapTest, ABadBoxNamesTheObjectAndTheField) {
    engine::Scene scene("Level 7", 7);
    // The centre has one number where the valid box above has two. The error must name the file
    // and the field and say what is wrong with the centre.
    const auto problems = Build(scene, R"({"center": [4], "size": [20, 8]})");
    ASSERT_FALSE(problems.ok());
    const std::string error = problems.errors.front().what();
    for (const char* part : {"level_07.tmj", "LevelBounds", "\"center\" must be"})
        EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
    scene.unload();
}

}  // namespace
}  // namespace game::testing
