#pragma once

#include <string>
#include <vector>

#include "game/utilities/common/persistent_singleton.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace services {
class AdNetwork;
}

namespace game {

// What the player sees of the ads, as state that AdOverlayView (added next to it) draws: the
// full-screen cover with its countdown and close button, and the banner strips at the bottom. While
// a full-screen ad covers the game and the network asks for it, game time is held, and let go when
// the ad goes, before the ad's own closed callbacks run. The time scale stays the game's: a reward
// that resumes play while the ad is still up takes effect once the ad has gone.
class AdOverlay : public Utilities::Common::PersistentSingleton<AdOverlay> {
public:
    struct Strip {
        std::string unitId;
        float width = 0.0f;  // pixels: the ad size times the screen density
        float height = 0.0f;
        bool bottom = true;  // centred at the bottom edge, above every canvas
    };

    static void describe(engine::TypeBuilder<AdOverlay>& t);

    float density = 1.0f;

    bool coverVisible = false;
    bool coverIsRewarded = false;
    int countdownSeconds = 0;  // whole seconds left, rounded up
    bool closeButtonVisible = false;
    std::vector<Strip> banners;
    bool gamePausedByAd() const { return paused_; }

    // The cover's close button.
    void PressClose();

    services::AdNetwork* network() const;
    void setNetwork(services::AdNetwork* network) { network_ = network; }

    void onCreate() override;
    void onDestroy() override;
    void onLateUpdate() override;

    // Called on the main loop by the network.
    void OnCover(bool covering);

private:
    services::AdNetwork* network_ = nullptr;
    bool listening_ = false;
    bool paused_ = false;
};

}  // namespace game
