/*
 * Polls the ad network in each late update and turns its full-screen ad and banners into plain
 * fields for the view to draw. Holding game time does not wait for that poll: the network's cover
 * listener calls OnCover directly. There paused_ records that this object holds the time, so a
 * hold is matched by one release, at the latest in onDestroy.
 */
#include "game/services/ad_overlay.hpp"

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/math/mathf.hpp"
#include "engine/types/type_builder.hpp"
#include "game/services/ad_overlay_view.hpp"
#include "game/services/service_hub.hpp"
#include "services/ads/ad_network.hpp"

namespace game {

void AdOverlay::describe(engine::TypeBuilder<AdOverlay>& t) {
    t.field("density", &AdOverlay::density, "screen pixels per banner unit");
}

// A network given by setNetwork wins over the hub's. It is looked up on each call, so one
// installed later is picked up.
services::AdNetwork* AdOverlay::network() const {
    return network_ ? network_ : ServiceHub::ads();
}

void AdOverlay::onCreate() {
    PersistentSingleton::onCreate();
    if (!_enabled)
        return;
    if (!gameObject()->getComponent<AdOverlayView>())
        gameObject()->addComponent<AdOverlayView>();
    if (services::AdNetwork* net = network()) {
        // The network may keep the listener longer than this object lives, hence the ref instead
        // of a bare this.
        engine::Ref<AdOverlay> self(this);
        net->setCoverListener([self](bool covering) {
            if (AdOverlay* o = self.tryGet())
                o->OnCover(covering);
        });
        listening_ = true;
    }
}

void AdOverlay::onDestroy() {
    if (listening_) {
        if (services::AdNetwork* net = network())
            net->setCoverListener(nullptr);
    }
    if (paused_)
        engine::Time::setHeld(false);
    PersistentSingleton::onDestroy();
}

void AdOverlay::OnCover(bool covering) {
    services::AdNetwork* net = network();
    // The network's flag is asked only when covering starts. Release depends on paused_ alone, so
    // clearing the flag during an ad cannot leave time held.
    if (covering && !paused_ && net && net->appPauseOnBackground()) {
        engine::Time::setHeld(true);
        paused_ = true;
    } else if (!covering && paused_) {
        engine::Time::setHeld(false);
        paused_ = false;
    }
}

void AdOverlay::PressClose() {
    if (services::AdNetwork* net = network())
        net->pressClose();
}

void AdOverlay::onLateUpdate() {
    if (!_enabled)
        return;
    services::AdNetwork* net = network();
    const auto fs = net ? net->fullScreen() : std::nullopt;
    coverVisible = fs.has_value();
    coverIsRewarded = fs && fs->kind == services::AdKind::Rewarded;
    // The ad's length comes from ads.json or the command line: any float.
    countdownSeconds = fs ? engine::mathf::saturateToInt(std::ceil(fs->remaining())) : 0;
    closeButtonVisible = coverVisible;
    banners.clear();
    if (!net)
        return;
    for (const services::BannerState& b : net->banners()) {
        if (b.visible && b.loaded) {
            // At density 2 a 320 by 50 banner becomes 640 by 100 pixels.
            banners.push_back({b.unitId, static_cast<float>(b.size.width) * density,
                               static_cast<float>(b.size.height) * density,
                               b.position == services::AdPosition::Bottom});
        }
    }
}

}  // namespace game
