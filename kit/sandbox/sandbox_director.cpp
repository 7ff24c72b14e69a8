/*
 * Each late update times how long the character has been dead, respawns it once the delay is over,
 * then places the camera, so the camera reads the position after any respawn.
 */
#include "kit/sandbox/sandbox_director.hpp"

#include "engine/core/time.hpp"
#include "kit/characters/character.hpp"
#include "kit/fader/fade_events.hpp"

namespace kit {

void SandboxDirector::setCharacter(Character* c) {
    character_ = c;
}

void SandboxDirector::onFirstFrame() {
    FadeRequest reveal;
    reveal.duration = 0.5f;
    reveal.faderId = kFaderId;
    FadeOutEvent::trigger(reveal);
}

void SandboxDirector::onLateUpdate() {
    Character* c = character_.tryGet();
    if (!c)
        return;
    if (!c->alive()) {
        // Below zero means no wait is running, so a death is counted once, on its first frame,
        // however long the wait.
        if (deadFor_ < 0.0f) {
            deadFor_ = 0.0f;
            ++deaths_;
        }
        deadFor_ += engine::Time::deltaTime();
        if (deadFor_ >= respawnDelay_) {
            deadFor_ = -1.0f;
            c->respawnAt(spawn_, Facing::Right);
        }
    }
    if (engine::GameObject* cam = camera_.tryGet()) {
        const engine::Vector3 at = c->transform().position();
        const engine::Vector3 was = cam->transform().position();
        cam->transform().setPosition({at.x, at.y + 2.0f, was.z});
    }
}

}  // namespace kit
