/*
 * Writes the level's title into the board's text once, on the first frame, and does nothing when
 * no text is attached.
 */
#include "game/level/start_board.hpp"

#include <string>

#include "engine/core/application.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "game/data/config.hpp"

namespace game {

void StartBoard::describe(engine::TypeBuilder<StartBoard>& t) {
    t.field("levelName", &StartBoard::levelName, "text showing the level's title");
}

void StartBoard::onFirstFrame() {
    engine::TextRenderer* text = levelName.tryGet();
    if (!text)
        return;
    // The stored scene index counts from 0, so index 0 reads "Level 1" and index 11 reads "Level
    // 12".
    if (Config::maxLevel)
        text->setText("Level " + std::to_string(Config::currentScene.get() + 1));
    else
        text->setText(engine::Application::current().scenes().activeSceneName());
}

}  // namespace game
