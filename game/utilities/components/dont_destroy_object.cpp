/*
 * Defers the keep-or-destroy choice to a routine, so children attached or detached before the next
 * frame still count when childCount() is read.
 */
#include "game/utilities/components/dont_destroy_object.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace Utilities::Components {

void DontDestroyObject::onFirstFrame() {
    startRoutine(KeepOrDestroy());
}

engine::Routine DontDestroyObject::KeepOrDestroy() {
    co_await engine::nextFrame();
    if (transform().childCount() == 0) {
        engine::GameObject::destroy(gameObject());
    } else {
        gameObject()->keepAcrossScenes();
    }
}

}  // namespace Utilities::Components
