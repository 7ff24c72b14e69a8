/*
 * Forwards a banner's calls to the network through its slot, which holds the state and the event
 * handlers. Calls that need the network first lock the slot's weak pointer, so load and click do
 * nothing once the network is gone.
 */
#include "services/ads/banner_view.hpp"

#include "services/ads/ad_network.hpp"
#include "services/ads/ad_network_core.hpp"

namespace services {

BannerView::BannerView(AdNetwork& network, std::string unitId, AdSize size, AdPosition position)
    : slot_(network.core()->makeSlot(network.core(), AdKind::Banner, std::move(unitId))) {
    // makeSlot takes no size or position, so they are filled in here, under the mutex that guards
    // them.
    std::lock_guard lock(slot_->mutex);
    slot_->size = size;
    slot_->position = position;
}

BannerView::~BannerView() {
    destroy();
}

void BannerView::load(const AdRequest& /*request*/) {
    if (auto core = slot_->network.lock())
        core->load(slot_);
}

void BannerView::show() {
    std::lock_guard lock(slot_->mutex);
    // A destroyed banner must not come back, so show is ignored once the slot is marked destroyed.
    if (!slot_->destroyed)
        slot_->visible = true;
}

void BannerView::hide() {
    std::lock_guard lock(slot_->mutex);
    slot_->visible = false;
}

// With the network gone there is no core to ask, so the handlers are dropped here directly.
void BannerView::destroy() {
    if (auto core = slot_->network.lock())
        core->destroy(slot_);
    else
        slot_->clearHandlers();
}

bool BannerView::isVisible() const {
    std::lock_guard lock(slot_->mutex);
    return slot_->visible;
}

bool BannerView::isLoaded() const {
    std::lock_guard lock(slot_->mutex);
    return slot_->loaded;
}

const std::string& BannerView::unitId() const {
    return slot_->unitId;
}

void BannerView::click() {
    if (auto core = slot_->network.lock())
        core->click(slot_);
}

AdEvent<>& BannerView::onAdLoaded() {
    return slot_->loadedEvent;
}
AdEvent<AdError>& BannerView::onAdFailedToLoad() {
    return slot_->failedToLoadEvent;
}
AdEvent<>& BannerView::onAdOpened() {
    return slot_->openedEvent;
}
AdEvent<>& BannerView::onAdClosed() {
    return slot_->closedEvent;
}

}  // namespace services
