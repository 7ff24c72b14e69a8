/*
 * A coroutine started on the first frame waits one step before the first part lights; a child that
 * is gone still gets its sound and its wait.
 */
#include "game/menus/firework_ui.hpp"

#include "engine/core/game_object.hpp"
#include "game/menus/menu_sounds.hpp"

namespace game {

void FireworkUI::onFirstFrame() {
    startRoutine(Play());
}

engine::Routine FireworkUI::Play() {
    co_await engine::waitSeconds(kStepSeconds);
    for (const auto& child : childs) {
        if (engine::GameObject* o = child.tryGet())
            o->setActive(true);
        menu_sounds::Play(soundFirework, transform().position());
        co_await engine::waitSeconds(kStepSeconds);
    }
}

}  // namespace game
