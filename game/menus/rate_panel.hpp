#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/math/vector2.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "packages/skeleton/ui_skeleton.hpp"
#include "services/analytics/task.hpp"
#include "services/review/review_types.hpp"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// Asks the player to rate the game: five lit stars, an optional coin reward (RATE_REWARD), a
// rate-now button and, after 2 s, a later one. Rate-now stores Rated at once and opens the
// store's review flow; when that flow ends well the reward is paid and the panel closes. After
// an error the panel stays, and later pays the reward then, as the game is rated by then. A
// player who rated never sees it again. The screen that hosts it says what showing, closing,
// the balance and the coin effect mean there.
class RatePanel : public engine::Component {
public:
    static constexpr float kLaterDelay = 2.0f;

    // The show routine, started by the host on a component of its own (the panel may be off).
    engine::Routine ShowPopup();
    void TouchSetStar(int _rate);
    void TouchRateNow();
    void TouchLater();
    // The review flow without marking the game rated.
    void ShowMarketLink();
    void ResetPopup();

    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    int Rate() const { return rate; }
    bool Reviewing() const { return reviewing_; }

    engine::Ref<Utilities::Components::SimpleTextButton> btnSubmit;
    engine::Ref<Utilities::Components::SimpleTextButton> btnLater;
    // Its children, in order, are the stars.
    engine::Ref<engine::Transform> starsGroup;
    engine::Ref<engine::GameObject> lockGroup;
    engine::Ref<engine::GameObject> coin;
    // [0] unlit, [1] lit.
    std::vector<std::string> starStatus = {"star_empty", "star"};
    engine::Ref<skeleton::UISkeleton> modelCharacter1;
    engine::Ref<skeleton::UISkeleton> modelCharacter2;
    engine::Ref<engine::RectTransform> rectUI;

    // The host's side of the child-panel protocol.
    std::function<void()> onShowChildPanel;
    std::function<void()> onHideChildPanel;
    std::function<void()> onShowInfo;
    std::function<void(engine::Vector2)> onPlayCoinFX;

private:
    engine::Routine ReviewFlow();
    std::vector<engine::Image*> Stars() const;

    int rate = 0;
    std::optional<services::ReviewInfo> playReviewInfo;
    bool reviewing_ = false;
    engine::Ref<engine::GameObject> focusBefore_;
};

}  // namespace game
