/*
 * Fills one map button from the player's progress and forwards its press to the hub. Init compares
 * the button's level with the last won scene in Config and picks one of three looks, asking
 * CheckWinStar for the stars of a won level. The click listener is attached once on the first
 * frame and reads the level only when pressed, so Init may run before or after it.
 */
#include "game/menus/level_ui_item.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/assets_manager.hpp"
#include "game/data/config.hpp"
#include "game/level/stickman_manager.hpp"
#include "game/menus/main_panel.hpp"
#include "game/utilities/components/simple_text_button.hpp"

namespace game {

void LevelUIItem::onFirstFrame() {
    if (auto* b = btnSelect.tryGet()) {
        engine::Ref<LevelUIItem> self(this);
        b->onClick().addListener([self] {
            if (LevelUIItem* i = self.tryGet())
                i->BtnSelect_Pressed();
        });
    }
}

void LevelUIItem::Init(int pLevel) {
    level = pLevel;
    if (engine::Text* t = txtLevel.tryGet())
        t->setText(fmt::format("{}", level));
    // The highest level won decides all three cases: with 4 won, levels 1 to 4 are replayable, 5
    // is next and 6 upwards are locked.
    const int won = Config::currentScene;
    if (engine::GameObject* lock = objLock.tryGet())
        lock->setActive(level > won + 1);
    auto* button = btnSelect.tryGet();
    auto background = [this](std::size_t i) {
        if (engine::Image* bg = imgBG.tryGet(); bg && i < imgButtons.size())
            bg->setSprite(imgButtons[i]);
    };
    if (level <= won) {
        if (button)
            button->SetEnable(true);
        background(0);
        const int stars = CheckWinStar();
        for (int i = 0; i < stars && i < static_cast<int>(imgStars.size()); ++i) {
            if (engine::GameObject* s = imgStars[static_cast<std::size_t>(i)].tryGet())
                s->setActive(true);
        }
    } else if (level == won + 1) {
        if (button)
            button->SetEnable(true);
        background(1);
        for (const auto& star : imgStars) {
            if (engine::GameObject* s = star.tryGet())
                s->setActive(false);
        }
    } else {
        if (button)
            button->SetEnable(false);
        // A locked level hides the stars' shared parent, reached through the first star, so the
        // whole row disappears at once.
        if (!imgStars.empty()) {
            if (engine::GameObject* s = imgStars.front().tryGet()) {
                if (engine::Transform* parent = s->transform().parent())
                    parent->gameObject()->setActive(false);
            }
        }
    }
}

int LevelUIItem::CheckWinStar() const {
    AssetsManager* assets = AssetsManager::Instance().tryGet();
    const LevelData* data = assets ? assets->levelDatas.find(level) : nullptr;
    // Without level data there are no star times to compare with, so no star is shown.
    if (!data)
        return 0;
    return StickmanManager::CountStars(*data, Config::GetLevelTime(level));
}

void LevelUIItem::BtnSelect_Pressed() {
    if (MainPanel* hub = MainPanel::Instance().tryGet())
        hub->GotoLevel(level);
}

}  // namespace game
