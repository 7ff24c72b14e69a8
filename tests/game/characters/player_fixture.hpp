#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_prefab.hpp"
#include "game/level/stickman_manager.hpp"
#include "kit/input/input_manager.hpp"
#include "kit/items/kill_on_touch.hpp"
#include "kit/sound/sound_manager.hpp"
#include "tests/game/game_process_state.hpp"
#include "tests/kit/kit_physics_fixture.hpp"

namespace game::test {

// A small level in code (floor, walls, steps) with the session, the input manager and the
// sound manager a level scene has, and the figure built from the "Player" prefab. Sounds go
// to the silent output so their sources can be inspected.
class PlayerFixture : public kit::test::KitPhysicsFixture {
public:
    PlayerFixture() : KitPhysicsFixture(&resetProcessState) {
        engine::Resources::setRoot(INK_CHARACTERS_CONTENT_DIR);
        engine::Audio::open(engine::AudioBackendKind::Silent, /*preloadSounds=*/false);
        audioHook_ = engine::Audio::attach(app);
        input.attach(app);
        // The session reads its level number from the scene's name.
        app.scenes().addScene("Level 90", {});
        app.scenes().loadImmediately("Level 90");
        session = engine::GameObject::create("Session")->addComponent<StickmanManager>();
        inputManager = engine::GameObject::create("Input")->addComponent<kit::InputManager>();
        sound = engine::GameObject::create("Sound")->addComponent<kit::SoundManager>();
    }
    ~PlayerFixture() override {
        app.removeHook(audioHook_);
        engine::Audio::close();
    }

    // The figure's content (controller, skeleton, sounds) must fit the code: no complaints.
    void TearDown() override {
        for (engine::LogLevel level : {engine::LogLevel::Warning, engine::LogLevel::Error})
            EXPECT_EQ(logs.count(level), 0) << "log lines at level " << static_cast<int>(level);
    }

    // Destroys the level and the figure, keeping the session, input and sound managers.
    void clearLevel() {
        std::vector<engine::GameObject*> roots;
        engine::GameObject::forEachSceneObject([&](engine::GameObject& o) {
            if (!o.parent() && &o != session->gameObject() && &o != inputManager->gameObject() &&
                &o != sound->gameObject())
                roots.push_back(&o);
        });
        for (engine::GameObject* o : roots)
            engine::GameObject::destroy(o);
        player = nullptr;
        frame();
    }

    // A flat floor whose top is at y = 0, from x = from to x = to.
    engine::GameObject* floor(float from = -20.0f, float to = 20.0f) {
        return ground("Floor", {(from + to) * 0.5f, -0.5f}, {to - from, 1.0f});
    }

    // The figure with its feet at `feet`.
    PlayerController* figure(engine::Vector2 feet = {0.0f, 0.0f}) {
        engine::GameObject* o = engine::GameObject::create("Player");
        o->transform().setPosition({feet.x, feet.y, 0.0f});
        PlayerPrefab::build(*o);
        player = o->getComponent<PlayerController>();
        return player;
    }
    engine::Rigidbody2D& body() const { return *player->rigidbody2D; }
    engine::Vector2 feet() const {
        const engine::Vector2 p = at(player->gameObject());
        return {p.x, p.y - PlayerPrefab::kHeight * 0.5f};
    }

    // Steps until the figure stands, at most two seconds.
    void settle() {
        for (int i = 0; i < 100 && !(player->grounded && std::abs(body().velocity().y) < 0.01f);
             ++i)
            steps(1);
        ASSERT_TRUE(player->grounded) << "the figure never came to stand";
    }

    // A fresh figure standing still on a plain floor, the level timer not started.
    void standOnFreshFloor() {
        clearLevel();
        session->levelStarted = false;
        floor();
        figure();
        settle();
    }

    // Sources of the sound manager now sounding that clip.
    int sounding(const std::string& clip) const {
        int n = 0;
        for (auto* s : sound->gameObject()->getComponentsInChildren<engine::AudioSource>()) {
            if (s->isPlaying() && s->clip() && s->clip()->name() == clip)
                ++n;
        }
        return n;
    }
    engine::AudioSource* source(const std::string& clip) const {
        for (auto* s : sound->gameObject()->getComponentsInChildren<engine::AudioSource>()) {
            if (s->isPlaying() && s->clip() && s->clip()->name() == clip)
                return s;
        }
        return nullptr;
    }

    engine::Input input;
    StickmanManager* session = nullptr;
    kit::InputManager* inputManager = nullptr;
    kit::SoundManager* sound = nullptr;
    PlayerController* player = nullptr;

private:
    int audioHook_ = 0;
};

}  // namespace game::test
