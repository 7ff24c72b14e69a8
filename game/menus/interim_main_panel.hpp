#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/level/end_level_data.hpp"
#include "game/utilities/components/simple_text_button.hpp"

namespace engine {
class SceneManager;
}

namespace game {

// The stand-in "Main" screen's behaviour: shows the last level's record and the balance, and
// leads to the next level through the screen fader.
class InterimMainPanel : public engine::Component {
public:
    // Adds the record's reward to the coin balance unless it was paid already; true when it
    // paid now. Every end type is paid here, wins included: there are no win screens yet.
    static bool CreditReward(EndLevelData& record);
    // "Level " + (highest level won + 1), or the last listed level when that one is not in the
    // build list; empty without any level scene.
    static std::string NextLevelName(const engine::SceneManager& scenes);

    // Fills the texts from the record (none: the first-run look) and the balance.
    void Show(const EndLevelData* record);
    // The balance only.
    void ShowInfo();
    // Covers the screen, then loads the next level; a second press while it runs does nothing.
    void Play();
    bool loading() const { return loading_; }

    void onFirstFrame() override;

    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtResult;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Text> txtBest;
    engine::Ref<engine::Text> txtReward;
    engine::Ref<engine::Text> txtCoins;
    std::vector<engine::Ref<engine::Image>> imgStars;
    engine::Ref<engine::GameObject> objRecord;
    engine::Ref<Utilities::Components::SimpleTextButton> btnPlay;
    int faderId = 0;
    float fadeDuration = 0.5f;
    // The scene being loaded; empty until the button is pressed.
    std::string requestedScene;

private:
    engine::Routine PlayCo(std::string scene);
    bool loading_ = false;
};

}  // namespace game
