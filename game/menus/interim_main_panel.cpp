/*
 * Pays a finished level's reward, fills the result texts and leads on to the next level. Show
 * prints the balance as it stands, so CreditReward has to run before it. Play picks the scene,
 * sets the loading guard and starts PlayCo, which covers the screen before it loads.
 */
#include "game/menus/interim_main_panel.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/util/log.hpp"
#include "game/data/assets_manager.hpp"
#include "game/data/config.hpp"
#include "game/level/stickman_manager.hpp"
#include "kit/fader/fade_events.hpp"

namespace game {

bool InterimMainPanel::CreditReward(EndLevelData& record) {
    if (record.rewardCredited)
        return false;
    // Marked in the caller's own record, so a second call with it pays nothing; a copy made before
    // this point would pay again.
    record.rewardCredited = true;
    Config::currentCoins += record.reward;
    Config::SaveGame();
    return true;
}

// With currentScene at 7 this looks for "Level 8".
std::string InterimMainPanel::NextLevelName(const engine::SceneManager& scenes) {
    const std::string next = fmt::format("Level {}", Config::currentScene + 1);
    if (scenes.buildIndexOf(next) >= 0)
        return next;
    // Past the last level: replay the highest one there is.
    int best = -1;
    std::string last;
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        const std::string& name = scenes.sceneNameAt(i);
        if (!name.starts_with("Level "))
            continue;
        // Compares numbers and not text, so "Level 10" beats "Level 9"; names without a readable
        // number are passed over.
        if (auto n = StickmanManager::LevelNumberOf(name); n && *n > best) {
            best = *n;
            last = name;
        }
    }
    return last;
}

void InterimMainPanel::Show(const EndLevelData* record) {
    auto set = [](const engine::Ref<engine::Text>& t, std::string s) {
        if (engine::Text* p = t.tryGet())
            p->setText(std::move(s));
    };
    set(txtCoins, fmt::format("{}", Config::currentCoins.get()));
    if (engine::GameObject* o = objRecord.tryGet())
        o->setActive(record != nullptr);
    if (auto* b = btnPlay.tryGet()) {
        if (engine::Text* label = b->labelText())
            label->setText(record ? "Next level" : "Play");
    }
    // Without a record the remaining texts and stars keep what they had; their card is hidden
    // above.
    if (!record)
        return;

    const bool win = record->endType == EndLevelData::END_TYPE_WIN;
    set(txtLevel, fmt::format("Level {}", record->level));
    switch (record->endType) {
        case EndLevelData::END_TYPE_WIN:
            set(txtResult, "WIN");
            break;
        case EndLevelData::END_TYPE_LOSE:
            set(txtResult, "LOSE");
            break;
        // Every end type other than a win or a loss reads as a pause.
        default:
            set(txtResult, "PAUSE");
            break;
    }
    set(txtTime, win ? "Time " + StickmanManager::FormatTimer(record->time) : "");
    set(txtBest, win && record->isNewBestTime ? "New best time!" : "");
    set(txtReward, fmt::format("+{} coins", record->reward));
    for (std::size_t i = 0; i < imgStars.size(); ++i) {
        if (engine::Image* img = imgStars[i].tryGet()) {
            img->gameObject()->setActive(win);
            // Slots fill from the left: with star = 2 and three slots the result is full, full,
            // empty.
            img->setSpriteName(static_cast<int>(i) < record->star ? "star" : "star_empty");
        }
    }
}

void InterimMainPanel::ShowInfo() {
    if (engine::Text* t = txtCoins.tryGet())
        t->setText(fmt::format("{}", Config::currentCoins.get()));
}

void InterimMainPanel::onFirstFrame() {
    // Levels are left under a cover; take it off.
    kit::FadeRequest reveal;
    reveal.duration = fadeDuration;
    reveal.faderId = faderId;
    reveal.ignoreTimeScale = true;
    kit::FadeOutEvent::trigger(reveal);
}

void InterimMainPanel::Play() {
    if (loading_)
        return;
    const std::string scene = NextLevelName(engine::Application::current().scenes());
    if (scene.empty()) {
        engine::Log::error("InterimMainPanel: the build list has no level scene to play");
        return;
    }
    // Set only once a scene is found, so a failed press can be tried again. Nothing here clears
    // it, since the load follows.
    loading_ = true;
    requestedScene = scene;
    startRoutine(PlayCo(scene));
}

// The name is taken by value because the coroutine outlives Play's local string.
engine::Routine InterimMainPanel::PlayCo(std::string scene) {
    kit::FadeRequest cover;
    cover.duration = fadeDuration;
    cover.faderId = faderId;
    cover.ignoreTimeScale = true;
    kit::FadeInEvent::trigger(cover);
    // Real time, to match the fade that ignores the time scale; a scaled wait would never end at
    // scale 0.
    co_await engine::waitRealSeconds(fadeDuration);
    engine::Application::current().scenes().loadScene(scene);
}

}  // namespace game
