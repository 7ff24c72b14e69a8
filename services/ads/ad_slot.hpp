#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "services/ads/ad_event.hpp"
#include "services/ads/ad_types.hpp"

namespace services {

class AdNetworkCore;

// One ad object as the network sees it, shared by the game's handle and the events in flight,
// so an event raised after the handle is gone finds no handlers instead of a dead object.
struct AdSlot {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    std::weak_ptr<AdNetworkCore> network;

    // Guarded by mutex: read by the game, written by the network.
    mutable std::mutex mutex;
    bool loaded = false;
    bool loading = false;
    bool showing = false;
    bool destroyed = false;
    std::uint64_t loadGeneration = 0;
    // Banners only.
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool visible = true;

    AdEvent<> loadedEvent;
    AdEvent<AdError> failedToLoadEvent;
    AdEvent<> openedEvent;  // opened (interstitial, banner) or opening (rewarded)
    AdEvent<AdError> failedToShowEvent;
    AdEvent<> closedEvent;
    AdEvent<Reward> earnedRewardEvent;

    void clearHandlers() {
        loadedEvent.clear();
        failedToLoadEvent.clear();
        openedEvent.clear();
        failedToShowEvent.clear();
        closedEvent.clear();
        earnedRewardEvent.clear();
    }
};

}  // namespace services
