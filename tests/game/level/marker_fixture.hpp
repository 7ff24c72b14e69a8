#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/player_controller.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/stickman_level_manager.hpp"
#include "game/level/stickman_manager.hpp"
#include "kit/sound/sound_manager.hpp"
#include "tests/engine/physics/physics_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace game::test {

// The player as the markers see it: what they asked of it.
class FakePlayer : public PlayerController {
public:
    void KillPlayer(bool fatal) override {
        kills.push_back(fatal);
        PlayerController::KillPlayer(fatal);
    }
    void SetWin(int pose) override {
        poses.push_back(pose);
        PlayerController::SetWin(pose);
    }
    std::vector<bool> kills;
    std::vector<int> poses;
};

// A level scene with the session, the level manager, the sound manager and a player tagged
// "Player" on a weightless body far from everything; one physics step per frame.
class MarkerFixture : public engine::test::PhysicsFixture {
public:
    MarkerFixture() : PhysicsFixture(&resetProcessState) {
        engine::Audio::open(engine::AudioBackendKind::Silent, /*preloadSounds=*/false);
        audioHook_ = engine::Audio::attach(app);
        app.scenes().addScene("Level 7", {});
        app.scenes().loadImmediately("Level 7");
        sounds = engine::GameObject::create("Sounds")->addComponent<kit::SoundManager>();
        session = engine::GameObject::create("Session")->addComponent<StickmanManager>();
        level = engine::GameObject::create("Level")->addComponent<StickmanLevelManager>();
        player = makePlayer("Player");
        level->playerController = player;
    }
    ~MarkerFixture() override {
        app.removeHook(audioHook_);
        engine::Audio::close();
    }

    FakePlayer* makePlayer(const std::string& name, const std::string& tag = "Player") {
        engine::GameObject* o = dynamicBox(name, kAway, {0.8f, 1.8f});
        o->setTag(tag);
        o->getComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        return o->addComponent<FakePlayer>();
    }

    // Moves an object onto `at` and lets two steps report the contact.
    void touch(engine::GameObject* who, engine::Vector2 at) {
        who->transform().setPosition(engine::Vector3(at));
        steps(2);
    }
    void leave(engine::GameObject* who) { touch(who, kAway); }

    // Clip names of the sound effects sounding now.
    std::vector<std::string> sounding() const {
        std::vector<std::string> out;
        for (auto* s : sounds->gameObject()->getComponentsInChildren<engine::AudioSource>()) {
            if (s->isPlaying() && s->clip())
                out.push_back(s->clip()->name());
        }
        return out;
    }
    int sounding(const std::string& clip) const {
        int n = 0;
        for (const std::string& s : sounding())
            n += s == clip;
        return n;
    }

    static constexpr engine::Vector2 kAway{-40.0f, 0.0f};

    kit::SoundManager* sounds = nullptr;
    StickmanManager* session = nullptr;
    StickmanLevelManager* level = nullptr;
    FakePlayer* player = nullptr;

private:
    int audioHook_ = 0;
};

}  // namespace game::test
