#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/frame_hook.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AdOverlay;

// Draws AdOverlay's state: the full-screen cover of an interstitial or rewarded ad (an opaque
// backdrop that catches every touch, a placeholder picture, the countdown and the close button)
// and the banner strips. It keeps no timing of its own; each frame, after every late update, it
// copies what AdOverlay holds. Lives on AdOverlay's object, so it goes wherever that goes.
class AdOverlayView : public engine::Component {
public:
    // Above every canvas the game makes; the toast alone goes higher.
    static constexpr int kSortingOrder = 30000;

    void onCreate() override;

    // Copies the overlay's state into the view (done each frame after the late updates).
    void Refresh();

    engine::GameObject* cover() const { return cover_.tryGet(); }
    engine::Button* closeButton() const;
    engine::Text* countdownText() const;
    engine::Text* kindText() const;
    // The strips shown now, in the overlay's order.
    std::vector<engine::GameObject*> bannerStrips() const;

private:
    struct StripParts {
        engine::Ref<engine::GameObject> strip;
        engine::Ref<engine::GameObject> badge;
        engine::Ref<engine::Text> badgeText;
        engine::Ref<engine::Text> caption;
    };

    void Build();
    const StripParts& StripAt(std::size_t index);

    engine::Ref<AdOverlay> overlay_;
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::GameObject> banners_;
    engine::Ref<engine::GameObject> cover_;
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Text> kind_;
    engine::Ref<engine::Image> picture_;
    std::vector<StripParts> strips_;
    engine::FrameHook hook_;
};

}  // namespace game
