#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "services/ads/ad_slot.hpp"
#include "services/ads/ad_types.hpp"
#include "services/ads/ads_config.hpp"
#include "services/ads/main_loop_executor.hpp"

namespace services {

// The inside of AdNetwork, shared with the ad objects (weakly, so an ad outliving the network
// does nothing). Not part of the game's view of the network.
class AdNetworkCore {
public:
    AdNetworkCore(AdsSimulation simulation, std::map<std::string, bool> adapters,
                  engine::MainThreadQueue& mainLoop);
    ~AdNetworkCore();

    std::shared_ptr<AdSlot> makeSlot(std::weak_ptr<AdNetworkCore> self, AdKind kind,
                                     std::string unitId);
    void load(const std::shared_ptr<AdSlot>& slot);
    void show(const std::shared_ptr<AdSlot>& slot);
    void destroy(const std::shared_ptr<AdSlot>& slot);
    void click(const std::shared_ptr<AdSlot>& slot);

    void initialize(std::function<void(const InitializationStatus&)> onComplete);
    void advance(double seconds);
    void pressClose();
    void waitForEvents();

    // Guarded by mutex_.
    mutable std::mutex mutex_;
    AdsSimulation sim_;
    std::map<std::string, bool> adapters_;
    bool appPause_ = false;
    bool initialized_ = false;
    RequestConfiguration requestConfig_;
    std::optional<FullScreenState> fullScreen_;
    std::function<void(bool)> coverListener_;
    std::map<AdKind, std::deque<bool>> scriptedLoads_;
    std::deque<ShowOutcome> scriptedShows_;
    std::map<AdKind, int> loadCounts_;
    std::vector<std::weak_ptr<AdSlot>> banners_;

    MainLoopExecutor executor_;

private:
    struct Timer {
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    void schedule(double delay, std::function<void()> fn);  // caller holds mutex_
    void raise(std::function<void()> fn);                   // caller must not hold mutex_
    bool decideFill(AdKind kind);                           // caller holds mutex_
    ShowOutcome decideShow(AdKind kind);                    // caller holds mutex_
    bool chance(double rate, double& accumulator);          // caller holds mutex_
    // Moves the playing ad on; returns what to raise. Caller holds mutex_.
    void stepFullScreen(double seconds, std::vector<std::function<void()>>& out);
    void finishFullScreen(std::vector<std::function<void()>>& out);  // caller holds mutex_
    void workerLoop();

    double now_ = 0.0;
    std::uint64_t nextSeq_ = 0;
    std::vector<Timer> timers_;
    std::shared_ptr<AdSlot> playing_;
    ShowOutcome playingOutcome_ = ShowOutcome::Watch;
    std::map<AdKind, double> fillAccumulators_;
    double showFailAccumulator_ = 0.0;
    std::mt19937 rng_;

    std::mutex workMutex_;
    std::condition_variable workCv_;
    std::condition_variable idleCv_;
    std::deque<std::function<void()>> work_;
    bool workBusy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace services
