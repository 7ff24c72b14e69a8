/*
 * Plays the part of an ad network without fetching an ad: load results, shows, rewards and closes
 * come from scripted answers, configured rates and a clock that moves only in advance(). AdNetwork
 * is a thin front that locks the shared AdNetworkCore and reads or forwards. load() and
 * initialize() queue timers, show() starts the one full-screen ad, and advance() moves that ad on
 * and then runs the due timers. Handlers are called through raise(), on the worker thread if there
 * is one. Where both locks are held, mutex_ is taken before a slot's mutex.
 */
#include "services/ads/ad_network.hpp"

#include <algorithm>

#include "engine/util/log.hpp"
#include "services/ads/ad_network_core.hpp"

namespace services {

// --- AdNetworkCore -------------------------------------------------------------------------

AdNetworkCore::AdNetworkCore(AdsSimulation simulation, std::map<std::string, bool> adapters,
                             engine::MainThreadQueue& mainLoop)
    : sim_(std::move(simulation)),
      adapters_(std::move(adapters)),
      executor_(mainLoop),
      rng_(sim_.deterministic ? 1u : std::random_device{}()) {
    // Started in the body, when every member the loop uses has been constructed. Without this
    // thread, raise() runs handlers on the caller's thread.
    if (sim_.eventThread)
        worker_ = std::thread([this] { workerLoop(); });
}

AdNetworkCore::~AdNetworkCore() {
    {
        // The flag changes under the lock so that the worker cannot test it, miss the notify and
        // then sleep for good.
        std::lock_guard lock(workMutex_);
        stopping_ = true;
    }
    workCv_.notify_all();
    // The join lasts until the events already queued have run, because the loop leaves only once
    // its queue is empty.
    if (worker_.joinable())
        worker_.join();
}

void AdNetworkCore::workerLoop() {
    std::unique_lock lock(workMutex_);
    for (;;) {
        workCv_.wait(lock, [&] { return stopping_ || !work_.empty(); });
        if (work_.empty() && stopping_)
            return;
        auto fn = std::move(work_.front());
        work_.pop_front();
        // Set under the same lock as the pop, so waitForEvents() never finds an empty queue while
        // the popped event has yet to run.
        workBusy_ = true;
        // Handlers run unlocked because they may cause further raise() calls, which need
        // workMutex_ to queue their events.
        lock.unlock();
        try {
            fn();
        } catch (const std::exception& e) {
            engine::Log::error("ad event handler failed: {}", e.what());
        }
        fn = nullptr;  // what it held goes here, off the lock
        lock.lock();
        workBusy_ = false;
        if (work_.empty())
            idleCv_.notify_all();
    }
}

// Queued events run one at a time in the order raised. With no worker the event has finished by
// the time this returns, so callers first let go of the locks a handler might need.
void AdNetworkCore::raise(std::function<void()> fn) {
    if (!worker_.joinable()) {
        try {
            fn();
        } catch (const std::exception& e) {
            engine::Log::error("ad event handler failed: {}", e.what());
        }
        return;
    }
    {
        std::lock_guard lock(workMutex_);
        work_.push_back(std::move(fn));
    }
    workCv_.notify_one();
}

// Must not be called from a handler on the worker: workBusy_ stays true until that handler
// returns, so the wait would never end. Without a worker nothing is ever pending.
void AdNetworkCore::waitForEvents() {
    if (!worker_.joinable())
        return;
    std::unique_lock lock(workMutex_);
    idleCv_.wait(lock, [&] { return work_.empty() && !workBusy_; });
}

// The caller holds mutex_. A negative delay counts as zero, and the sequence number keeps timers
// with equal due times in the order they were added.
void AdNetworkCore::schedule(double delay, std::function<void()> fn) {
    timers_.push_back({now_ + std::max(0.0, delay), nextSeq_++, std::move(fn)});
}

bool AdNetworkCore::chance(double rate, double& accumulator) {
    if (rate >= 1.0)
        return true;
    if (rate <= 0.0)
        return false;
    if (sim_.deterministic) {
        // A rate of 0.25 gives no, no, no, yes, ...: fixed, yet true to the rate.
        accumulator += rate;
        // At a rate of 0.4 the sums run 0.4, 0.8, 1.2 (yes, leaving 0.2), 0.6, 1.0 (yes): two in
        // five. The small tolerance is for rounding, as ten additions of 0.1 end just below 1.
        if (accumulator >= 1.0 - 1e-9) {
            accumulator -= 1.0;
            return true;
        }
        return false;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < rate;
}

// Scripted answers for this kind are used up first, oldest first; only then does the fill rate
// decide, with a separate accumulator for each kind.
bool AdNetworkCore::decideFill(AdKind kind) {
    auto& script = scriptedLoads_[kind];
    if (!script.empty()) {
        const bool fill = script.front();
        script.pop_front();
        return fill;
    }
    return chance(sim_.fillRate, fillAccumulators_[kind]);
}

// Scripted outcomes form one queue for all kinds, so the next show that gets this far takes the
// front one. The random failure rate applies to rewarded ads only.
ShowOutcome AdNetworkCore::decideShow(AdKind kind) {
    if (!scriptedShows_.empty()) {
        const ShowOutcome o = scriptedShows_.front();
        scriptedShows_.pop_front();
        return o;
    }
    if (kind == AdKind::Rewarded && chance(sim_.showFailRate, showFailAccumulator_))
        return ShowOutcome::FailToShow;
    return sim_.closeEarly ? ShowOutcome::CloseEarly : ShowOutcome::Watch;
}

std::shared_ptr<AdSlot> AdNetworkCore::makeSlot(std::weak_ptr<AdNetworkCore> self, AdKind kind,
                                                std::string unitId) {
    auto slot = std::make_shared<AdSlot>();
    slot->kind = kind;
    slot->unitId = std::move(unitId);
    // A weak link: timers owned by the core hold slots, so a strong one could form a cycle that
    // keeps both alive.
    slot->network = std::move(self);
    if (kind == AdKind::Banner) {
        std::lock_guard lock(mutex_);
        banners_.push_back(slot);
    }
    return slot;
}

void AdNetworkCore::load(const std::shared_ptr<AdSlot>& slot) {
    std::lock_guard lock(mutex_);
    std::uint64_t generation = 0;
    {
        std::lock_guard s(slot->mutex);
        if (slot->destroyed)
            return;
        slot->loading = true;
        // A banner stays loaded while it refreshes, even if the new load then fails; other kinds
        // cannot be shown until the new load succeeds.
        if (slot->kind != AdKind::Banner)
            slot->loaded = false;
        // A newer load outdates the one in flight. If load() runs twice before the latency is
        // over, the first timer finds generation 1 against 2 and returns without an event, so only
        // the second reports.
        generation = ++slot->loadGeneration;
    }
    ++loadCounts_[slot->kind];
    schedule(sim_.loadLatency, [this, slot, generation] {
        bool fill = false;
        if (!slot->unitId.empty()) {
            std::lock_guard l(mutex_);
            fill = decideFill(slot->kind);
        }
        std::string why;
        {
            std::lock_guard s(slot->mutex);
            if (slot->destroyed || slot->loadGeneration != generation)
                return;
            slot->loading = false;
            if (slot->unitId.empty())
                why = "no ad unit id is configured";
            else if (!fill)
                why = "No fill";
            else
                slot->loaded = true;
        }
        if (why.empty())
            raise([slot] { slot->loadedEvent.raise(); });
        else
            raise([slot, why] { slot->failedToLoadEvent.raise(AdError{why}); });
    });
}

void AdNetworkCore::show(const std::shared_ptr<AdSlot>& slot) {
    std::function<void()> event;
    bool cover = false;
    std::function<void(bool)> listener;
    {
        std::lock_guard lock(mutex_);
        std::lock_guard s(slot->mutex);
        if (slot->destroyed)
            return;
        std::string why;
        if (!slot->loaded)
            why = "the ad has not loaded";
        else if (fullScreen_)
            why = "another ad is on screen";
        const ShowOutcome outcome = why.empty() ? decideShow(slot->kind) : ShowOutcome::FailToShow;
        // A failed show leaves the slot's loaded flag as it was, so an ad that was loaded can be
        // shown again without another load.
        if (outcome == ShowOutcome::FailToShow) {
            if (why.empty())
                why = "the simulated network could not show the ad";
            event = [slot, why] { slot->failedToShowEvent.raise(AdError{why}); };
        } else {
            // Shown once: a real network needs a fresh load before the next show.
            slot->loaded = false;
            slot->showing = true;
            playing_ = slot;
            playingOutcome_ = outcome;
            fullScreen_ = FullScreenState{slot->kind, slot->unitId, sim_.adSeconds, 0.0, false};
            cover = true;
            listener = coverListener_;
            event = [slot] { slot->openedEvent.raise(); };
        }
    }
    // Posted before the opened event is raised, so the cover notice is queued ahead of whatever an
    // opened handler posts.
    if (cover && listener)
        executor_.post([listener] { listener(true); });
    raise(std::move(event));
}

// Called with mutex_ held and an ad on screen. The closed event goes into `out` for the caller to
// raise after unlocking, since a handler may well call load() or show(), which lock mutex_ again.
void AdNetworkCore::finishFullScreen(std::vector<std::function<void()>>& out) {
    auto slot = std::move(playing_);
    fullScreen_.reset();
    if (slot) {
        std::lock_guard s(slot->mutex);
        slot->showing = false;
    }
    if (coverListener_) {
        // Posted here, on the main thread, so it is queued ahead of the closed event's work.
        executor_.post([l = coverListener_] { l(false); });
    }
    if (slot)
        out.push_back([slot] { slot->closedEvent.raise(); });
}

void AdNetworkCore::stepFullScreen(double seconds, std::vector<std::function<void()>>& out) {
    if (!fullScreen_)
        return;
    FullScreenState& fs = *fullScreen_;
    fs.elapsed += seconds;
    const bool rewarded = fs.kind == AdKind::Rewarded;
    const Reward reward{sim_.rewardAmount, sim_.rewardType};
    auto earn = [&] {
        out.push_back([slot = playing_, reward] { slot->earnedRewardEvent.raise(reward); });
    };
    switch (playingOutcome_) {
        case ShowOutcome::CloseEarly:
            // With a 30 second ad this closes at 15 seconds, and no reward is given.
            if (fs.elapsed >= fs.duration * 0.5)
                finishFullScreen(out);
            return;
        case ShowOutcome::ClosedBeforeReward:
            if (fs.elapsed >= fs.duration) {
                // Copied first because finishFullScreen() empties playing_ and resets the state
                // `fs` refers to. The closed event is pushed before the reward, which is the order
                // this outcome is for.
                auto slot = playing_;
                finishFullScreen(out);
                if (rewarded && slot)
                    out.push_back([slot, reward] { slot->earnedRewardEvent.raise(reward); });
            }
            return;
        case ShowOutcome::Watch:
        case ShowOutcome::RewardTwice:
        case ShowOutcome::FailToShow:
            break;
    }
    // rewardEarned limits this to once per show, however many steps follow the end of the ad.
    if (fs.elapsed >= fs.duration && !fs.rewardEarned) {
        fs.rewardEarned = true;
        if (rewarded) {
            earn();
            if (playingOutcome_ == ShowOutcome::RewardTwice)
                earn();
        }
    }
    // A negative autoCloseAfter leaves the ad up until pressClose(). With a duration of 5 and a
    // value of 1 it closes at 6; a single step of 10 queues the reward and then the close.
    if (sim_.autoCloseAfter >= 0.0 && fs.elapsed >= fs.duration + sim_.autoCloseAfter)
        finishFullScreen(out);
}

void AdNetworkCore::pressClose() {
    std::vector<std::function<void()>> events;
    {
        std::lock_guard lock(mutex_);
        if (!fullScreen_)
            return;
        // Closes at whatever point the ad has reached; a reward not yet earned by then is not
        // given.
        finishFullScreen(events);
    }
    for (auto& e : events)
        raise(std::move(e));
}

void AdNetworkCore::destroy(const std::shared_ptr<AdSlot>& slot) {
    {
        std::lock_guard s(slot->mutex);
        slot->destroyed = true;
        slot->loaded = false;
        slot->visible = false;
    }
    // Waits for a raise under way; nothing is delivered to this ad afterwards.
    slot->clearHandlers();
}

void AdNetworkCore::click(const std::shared_ptr<AdSlot>& slot) {
    {
        std::lock_guard s(slot->mutex);
        if (slot->destroyed || !slot->loaded || !slot->visible)
            return;
    }
    // Both events travel as one queue entry, so no other event can come between them on the
    // worker.
    raise([slot] {
        slot->openedEvent.raise();
        slot->closedEvent.raise();
    });
}

void AdNetworkCore::initialize(std::function<void(const InitializationStatus&)> onComplete) {
    std::lock_guard lock(mutex_);
    schedule(sim_.initLatency, [this, onComplete = std::move(onComplete)] {
        InitializationStatus status;
        {
            std::lock_guard l(mutex_);
            initialized_ = true;
            for (const auto& [name, ready] : adapters_) {
                status[name] = AdapterStatus{ready ? AdapterState::Ready : AdapterState::NotReady,
                                             ready ? "ready" : "timed out"};
            }
        }
        if (onComplete)
            raise([onComplete, status] { onComplete(status); });
    });
}

void AdNetworkCore::advance(double seconds) {
    std::vector<std::function<void()>> events;
    std::vector<Timer> due;
    {
        std::lock_guard lock(mutex_);
        now_ += std::max(0.0, seconds);
        // The ad on screen moves before the timers run, so a show started by a handler during this
        // call begins at zero elapsed time.
        stepFullScreen(std::max(0.0, seconds), events);
    }
    for (auto& e : events)
        raise(std::move(e));
    // Timers may add timers; those that are already due run in this pass too.
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Timers still in the future stay at the front; the due ones are moved out and run
            // without mutex_, which their functions lock themselves.
            auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                               [&](const Timer& t) { return t.due > now_; });
            due.assign(std::make_move_iterator(split), std::make_move_iterator(timers_.end()));
            timers_.erase(split, timers_.end());
        }
        if (due.empty())
            break;
        std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        for (auto& t : due)
            t.fn();
        due.clear();
    }
}

// --- AdNetwork -----------------------------------------------------------------------------

AdNetwork::AdNetwork(AdsSimulation simulation, std::map<std::string, bool> adapters,
                     engine::MainThreadQueue& mainLoop)
    : core_(std::make_shared<AdNetworkCore>(std::move(simulation), std::move(adapters), mainLoop)) {
}

AdNetwork::~AdNetwork() = default;

void AdNetwork::setAppPauseOnBackground(bool pause) {
    std::lock_guard lock(core_->mutex_);
    core_->appPause_ = pause;
}

bool AdNetwork::appPauseOnBackground() const {
    std::lock_guard lock(core_->mutex_);
    return core_->appPause_;
}

void AdNetwork::setRequestConfiguration(RequestConfiguration configuration) {
    std::lock_guard lock(core_->mutex_);
    core_->requestConfig_ = std::move(configuration);
}

RequestConfiguration AdNetwork::requestConfiguration() const {
    std::lock_guard lock(core_->mutex_);
    return core_->requestConfig_;
}

void AdNetwork::initialize(std::function<void(const InitializationStatus&)> onComplete) {
    core_->initialize(std::move(onComplete));
}

bool AdNetwork::initialized() const {
    std::lock_guard lock(core_->mutex_);
    return core_->initialized_;
}

MainLoopExecutor& AdNetwork::executor() {
    return core_->executor_;
}

void AdNetwork::advance(double seconds) {
    core_->advance(seconds);
}

void AdNetwork::waitForEvents() {
    core_->waitForEvents();
}

std::optional<FullScreenState> AdNetwork::fullScreen() const {
    std::lock_guard lock(core_->mutex_);
    return core_->fullScreen_;
}

void AdNetwork::pressClose() {
    core_->pressClose();
}

std::vector<BannerState> AdNetwork::banners() const {
    std::lock_guard lock(core_->mutex_);
    std::vector<BannerState> out;
    auto& list = core_->banners_;
    // Reading the list also drops banners that were destroyed or whose owners have let go of them.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const std::weak_ptr<AdSlot>& w) {
                                  auto s = w.lock();
                                  if (!s)
                                      return true;
                                  std::lock_guard l(s->mutex);
                                  return s->destroyed;
                              }),
               list.end());
    for (const auto& w : list) {
        if (auto s = w.lock()) {
            std::lock_guard l(s->mutex);
            out.push_back({s->unitId, s->size, s->position, s->visible, s->loaded});
        }
    }
    return out;
}

void AdNetwork::setCoverListener(std::function<void(bool)> listener) {
    std::lock_guard lock(core_->mutex_);
    core_->coverListener_ = std::move(listener);
}

void AdNetwork::scriptLoad(AdKind kind, bool fill) {
    std::lock_guard lock(core_->mutex_);
    core_->scriptedLoads_[kind].push_back(fill);
}

void AdNetwork::scriptShow(ShowOutcome outcome) {
    std::lock_guard lock(core_->mutex_);
    core_->scriptedShows_.push_back(outcome);
}

int AdNetwork::loadCount(AdKind kind) const {
    std::lock_guard lock(core_->mutex_);
    const auto it = core_->loadCounts_.find(kind);
    return it == core_->loadCounts_.end() ? 0 : it->second;
}

const AdsSimulation& AdNetwork::simulation() const {
    return core_->sim_;
}

}  // namespace services
