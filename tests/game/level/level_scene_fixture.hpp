/*
 * Builds small level scenes for tests and records what happens in them. LoadLevel registers a
 * builder under the level's name, loads the scene and then looks up the objects tests work with,
 * while bus listeners attached in SetUp collect events from before the first load until TearDown.
 * A spy stands in for the player's controller, so calls from the session and the level manager can
 * be counted. Since no frame runs during LoadLevel, a test can still adjust objects before
 * stepping time.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/player_controller.hpp"
#include "game/data/config.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/stickman_camera_controller.hpp"
#include "game/level/stickman_camera_event.hpp"
#include "game/level/stickman_level_manager.hpp"
#include "game/level/stickman_manager.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/events/event_bus.hpp"
#include "kit/events/game_event.hpp"
#include "packages/camera/camera_confiner.hpp"
#include "packages/camera/framing_transposer.hpp"
#include "packages/camera/virtual_camera.hpp"
#include "tests/game/utilities/scene_fixture.hpp"

namespace game::testing {

// The player's controller with its calls counted.
class SpyPlayer : public PlayerController {
public:
    // Only records the call and does not pass it on to the real controller. Both lists grow
    // together, so the same index in each belongs to the same call.
    void SetSkin(int skinId, bool playFeedback) override {
        skins.push_back(skinId);
        feedback.push_back(playFeedback);
    }
    // Counts first and then runs the real method, so the death still takes its normal course.
    void KillPlayer(bool fatal) override {
        ++kills;
        PlayerController::KillPlayer(fatal);
    }
    void Respawn(engine::Transform* at) override {
        ++respawns;
        PlayerController::Respawn(at);
    }
    std::vector<int> skins;
    std::vector<bool> feedback;
    int kills = 0;
    int respawns = 0;
};

// Choices for one built level. The confiner flag matters only when camera is true, and lives goes
// to both the session and Config.
struct LevelOptions {
    int lives = 0;
    bool camera = false;
    bool confiner = true;
    // Runs on the manager's object before the scene goes live (add a collider, ...).
    std::function<void(engine::GameObject&)> onManager = nullptr;
};

// A level scene as the game builds one: the player, the start marker, the session, the level
// manager with a background, and optionally the level camera. Events on the bus are recorded
// by name in the order they arrive.
class LevelSceneFixture : public Utilities::testing::SceneFixture {
protected:
    using Options = LevelOptions;

    void SetUp() override {
        SceneFixture::SetUp();
        // Listening starts before any scene is loaded, so events sent while a level loads are
        // recorded too.
        engineListener_ =
            kit::EventBus::listen<kit::EngineEvent>([this](const kit::EngineEvent& e) {
                events.emplace_back(kit::engineEventTypeName(e.type));
            });
        // The prefix keeps a game event apart from an engine event of the same name in the shared
        // list.
        gameListener_ = kit::EventBus::listen<kit::GameEvent>(
            [this](const kit::GameEvent& e) { events.push_back("game:" + e.name); });
        cameraListener_ = kit::EventBus::listen<StickmanCameraEvent>(
            [this](const StickmanCameraEvent& e) { cameraEvents.push_back(e); });
    }

    void TearDown() override {
        // The listeners go first because they write into this fixture; events sent while the
        // scenes unload are therefore not recorded.
        kit::EventBus::stopListening<kit::EngineEvent>(engineListener_);
        kit::EventBus::stopListening<kit::GameEvent>(gameListener_);
        kit::EventBus::stopListening<StickmanCameraEvent>(cameraListener_);
        app_.scenes().unloadAll();
        SceneFixture::TearDown();
    }

    // Adds "Level N" to the build list (once) and loads it; the first frame has not run yet.
    void LoadLevel(int level, Options options = {}) {
        const std::string name = "Level " + std::to_string(level);
        // A negative index means the name is not in the list yet. Loading the same level again
        // reuses the first builder with its options: after LoadLevel(2) without a camera, a second
        // LoadLevel(2) asking for one still builds none.
        if (app_.scenes().buildIndexOf(name) < 0) {
            app_.scenes().addScene(
                name, [this, level, options](engine::Scene& s) { Build(s, level, options); });
        }
        app_.scenes().loadImmediately(name);
        // These pointers refer to objects of the scene just loaded, so copies a test took before
        // another LoadLevel must not be used afterwards.
        player = engine::GameObject::findWithTag("Player")->getComponent<SpyPlayer>();
        manager = engine::GameObject::findObjectOfType<StickmanLevelManager>();
        session = engine::GameObject::findObjectOfType<StickmanManager>();
        // The builder adds this controller only when the camera option is set, so a test that
        // needs it must ask for the camera.
        controller = engine::GameObject::findObjectOfType<StickmanCameraController>();
        start = &engine::GameObject::findWithTag("Start")->transform();
    }

    void Build(engine::Scene& s, int level, const Options& options) {
        if (options.camera) {
            engine::GameObject* cam = engine::GameObject::create("Level Camera", &s);
            cam->transform().setPosition({0.0f, 0.0f, -10.0f});
            cam->addComponent<vcam::VirtualCamera>();
            if (options.confiner)
                cam->addComponent<vcam::CameraConfiner>();
            cam->addComponent<vcam::FramingTransposer>();
            cam->addComponent<StickmanCameraController>();
        }
        engine::GameObject* p = engine::GameObject::create("Stickman", &s);
        p->setTag("Player");
        p->addComponent<SpyPlayer>();
        engine::GameObject* st = engine::GameObject::create("Start", &s);
        st->setTag("Start");
        // Stands away from the origin, so a player moved to the start can be told from one that
        // was never placed.
        st->transform().setPosition({-4.0f, 1.0f, 0.0f});
        auto* sm = engine::GameObject::create("Session", &s)->addComponent<StickmanManager>();
        sm->level = level;
        sm->lives = options.lives;
        // The session loads its lives from the store on its first frame.
        Config::currentLives = options.lives;
        engine::GameObject* m = engine::GameObject::create("Level Manager", &s);
        auto* lm = m->addComponent<StickmanLevelManager>();
        engine::GameObject* bg = engine::GameObject::create("Background", &s);
        lm->Background = bg->addComponent<engine::SpriteRenderer>();
        // The background's children are told apart by name, so these names have to stay as they
        // are.
        for (const char* child : {"fadeBG", "Detail"}) {
            engine::GameObject* c = engine::GameObject::create(child, &s);
            c->transform().setParent(&bg->transform(), false);
            c->addComponent<engine::SpriteRenderer>();
        }
        // Runs last, when the manager already has its component and its background.
        if (options.onManager)
            options.onManager(*m);
    }

    // Runs frames until `seconds` of game time have passed at time scale 1.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    // Hands over the recorded names and leaves the list empty, so the next call returns only what
    // came later. Camera events are kept separately and are not cleared here.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    // Filled in by LoadLevel and null until then. A derived fixture that loads its own scene, as
    // LevelRigTest does, has to set the ones it uses.
    SpyPlayer* player = nullptr;
    StickmanLevelManager* manager = nullptr;
    StickmanManager* session = nullptr;
    StickmanCameraController* controller = nullptr;
    engine::Transform* start = nullptr;
    std::vector<std::string> events;
    std::vector<StickmanCameraEvent> cameraEvents;

private:
    // Kept from SetUp because TearDown needs the ids to remove exactly these listeners.
    kit::EventBus::ListenerId engineListener_ = 0;
    kit::EventBus::ListenerId gameListener_ = 0;
    kit::EventBus::ListenerId cameraListener_ = 0;
};

}  // namespace game::testing
