#pragma once

#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/menus/rate_panel.hpp"

namespace engine {
class Scene;
}

namespace game {

// The rating prompt as a popup of its own, above the screen that hosts it: that screen builds
// it once and calls OpenAfterWin with the level just won.
class RatePopup : public engine::Component {
public:
    // After winning level L when L - SHOW_RATE_LEVEL_UNIT is 0 or a positive multiple of 10.
    static bool ShowsAfterWin(int level);
    // The popup, hidden, on an overlay canvas of its own in the scene; its buttons sound
    // through the scene's AudioManager.
    static RatePopup* Build(engine::Scene& scene);
    static RatePopup* Instance() { return instance_.tryGet(); }

    // Starts the prompt when the level calls for it (a player who rated sees nothing); in a
    // scene still being built it starts on the popup's first frame. True when it was started.
    static bool OpenAfterWin(int level);

    RatePanel* Prompt() const { return panel.tryGet(); }
    engine::Ref<RatePanel> panel;

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

private:
    void Open();

    static inline engine::Ref<RatePopup> instance_;
    bool live_ = false;
    bool openOnFirstFrame_ = false;
};

}  // namespace game
