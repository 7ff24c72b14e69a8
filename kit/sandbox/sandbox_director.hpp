#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector3.hpp"

namespace kit {

class Character;

// Runs the kit sandbox: the camera keeps the character in view, and a dead character comes
// back at the start after a short wait, so the level can be played over and over. The
// level opens covered and is revealed by a fade event at the first frame.
class SandboxDirector : public engine::Component {
public:
    static constexpr int kFaderId = 90;

    void setCharacter(Character* c);
    void setCamera(engine::GameObject* camera) { camera_ = camera; }
    void setSpawn(engine::Vector3 spawn) { spawn_ = spawn; }
    float respawnDelay() const { return respawnDelay_; }
    void setRespawnDelay(float s) { respawnDelay_ = s; }
    int deaths() const { return deaths_; }

    // Clears the sandbox's fader over half a second.
    void onFirstFrame() override;
    void onLateUpdate() override;

private:
    engine::Ref<Character> character_;
    engine::Ref<engine::GameObject> camera_;
    engine::Vector3 spawn_;
    float respawnDelay_ = 1.5f;
    float deadFor_ = -1.0f;
    int deaths_ = 0;
};

}  // namespace kit
