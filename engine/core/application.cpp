/*
 * Drives the game frame by frame. tick() reads the clock once, then runs hooks, physics steps,
 * first-frame calls, updates, routines and end-of-frame work in a fixed order. Destruction has two
 * stages: requests wait in delayedDestroys_ until their point in the frame, and buried objects
 * stay in memory until freeGraveyard(), so a callback can outlive the destruction of its own
 * component. Component callbacks made here go through invokeGuarded(), which keeps one failure
 * from ending the frame.
 */
#include "engine/core/application.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/settings/settings.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// The newest Application. Each one remembers its predecessor in previous_ and restores it when
// destroyed, so nested ones must be destroyed in reverse order.
Application* gCurrent = nullptr;

// Guards against float sums landing a hair below a whole step.
constexpr double kStepEpsilon = 1e-9;

}  // namespace

// Logs an exception with the component and object it came from and goes no further, so the
// remaining callbacks of the pass still run.
void invokeGuarded(const Component& c, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        GameObject* o = c.gameObject();
        Log::error("{} of {} on '{}' failed: {}", what, c.typeName(),
                   o ? o->name() : std::string("(none)"), e.what());
    } catch (...) {
        GameObject* o = c.gameObject();
        Log::error("{} of {} on '{}' failed", what, c.typeName(),
                   o ? o->name() : std::string("(none)"));
    }
}

Application::Application() : Application(Options{}) {}

Application::Application(Options options)
    : clock_(options.clock), settings_(std::move(options.settings)) {
    // A clock passed in through the options is not owned and must outlive the application; only
    // the fallback is.
    if (!clock_) {
        ownedClock_ = std::make_unique<SteadyFrameClock>();
        clock_ = ownedClock_.get();
    }
    if (!settings_)
        settings_ = SettingsStore::openInMemory();
    previous_ = gCurrent;
    gCurrent = this;
    Settings::use(settings_.get());
    time_.startClock = time_.lastClock = clock_->now();
    scenes_.setOnLoaded([this](Scene&) {
        // The clock starts over once a scene is built: loading is not a step of game (or
        // real-time) play, or a level would open on a burst of physics steps.
        time_.lastClock = clock_->now();
        runHooks(AppPhase::SceneLoaded);
    });
}

Application::~Application() {
    // Unloading the scenes buries their objects, which are then freed while the extensions still
    // exist. Settings are switched over last, after everything that may still read them.
    shutdown();
    freeGraveyard();
    // Newest first: a later extension may lean on an earlier one.
    while (!extensions_.empty())
        extensions_.pop_back();
    Settings::use(previous_ ? &previous_->settings() : nullptr);
    gCurrent = previous_;
}

Application& Application::current() {
    if (!gCurrent)
        throw std::logic_error("no engine Application is running");
    return *gCurrent;
}

Application* Application::tryCurrent() {
    return gCurrent;
}

void Application::replaceSettings(std::unique_ptr<SettingsStore> store) {
    if (!store)
        return;
    settings_ = std::move(store);
    // The assignment above destroyed the store that Settings was using, so it must be pointed at
    // the new one.
    Settings::use(settings_.get());
}

void Application::beginFrameTime() {
    double now = clock_->now();
    // A clock that steps backwards counts as no time passing rather than as negative time.
    double real = std::max(0.0, now - time_.lastClock);
    time_.lastClock = now;
    time_.unscaledDeltaTime = static_cast<float>(real);
    time_.unscaledTime += real;
    // Game time is capped first and scaled second, while unscaled time takes the full gap. Below
    // the cap, a 0.02 s frame at a time scale of 0.5 adds 0.01 s. While time is held nothing is
    // added, yet the frame's updates still run.
    double game = time_.held ? 0.0 : std::min(real, Time::kMaximumDeltaTime) * time_.timeScale;
    time_.deltaTime = static_cast<float>(game);
    time_.time += game;
    time_.fixedAccumulator += game;
    ++time_.frameCount;
}

// Spends accumulated game time in fixed steps and leaves the rest for later frames: with 2.5 steps
// saved up and budget to spare, two run and half a step stays. Because of the epsilon the
// remainder can end a hair below zero, which the next frame makes up.
void Application::runPhysicsSteps() {
    int steps = 0;
    while (time_.fixedAccumulator + kStepEpsilon >= Time::kFixedDeltaTime &&
           steps < Time::kMaxStepsPerFrame) {
        time_.fixedAccumulator -= Time::kFixedDeltaTime;
        time_.fixedTime += Time::kFixedDeltaTime;
        time_.inFixedStep = true;
        physicsSteps_.forEach([](Component* c) {
            if (c->enabledNow_)
                invokeGuarded(*c, "onPhysicsStep", [c] { c->onPhysicsStep(); });
        });
        runHooks(AppPhase::PhysicsStep);
        time_.inFixedStep = false;
        ++steps;
    }
    // A frame too long for the step budget slows the simulation down rather than spiral.
    if (time_.fixedAccumulator >= Time::kFixedDeltaTime) {
        // Drops whole steps and keeps the fraction, so a backlog of 3.4 steps becomes 0.4.
        time_.fixedAccumulator = std::fmod(time_.fixedAccumulator, Time::kFixedDeltaTime);
    }
}

void Application::scheduleFirstFrame(Component* c) {
    c->pendingFirstFrame_ = true;
    // The queue holds the lifeline rather than the component, so one destroyed before its turn can
    // be recognised and skipped.
    firstFrame_.push_back(c->lifeline());
}

void Application::runFirstFrames() {
    if (firstFrame_.empty())
        return;
    std::vector<std::shared_ptr<Lifeline>> batch;
    // Components scheduled by the callbacks below land in the emptied list and wait for the next
    // frame.
    batch.swap(firstFrame_);
    struct Item {
        std::vector<int> path;
        std::shared_ptr<Lifeline> line;
    };
    std::vector<Item> items;
    items.reserve(batch.size());
    for (auto& line : batch) {
        if (!line->alive)
            continue;
        auto* c = static_cast<Component*>(line->target);
        if (!c->pendingFirstFrame_)
            continue;
        // Clearing the flag makes a second entry for the same component fall out at the test
        // above. A component that is disabled now also leaves the queue, and needs scheduling
        // again to start.
        c->pendingFirstFrame_ = false;
        if (!c->enabledNow_ || c->started_)
            continue;
        Item item{{}, line};
        c->object_->hierarchyPath(item.path);
        const auto& comps = c->object_->components_;
        for (std::size_t i = 0; i < comps.size(); ++i) {
            // The component's index ends the sort key, so components of one object start in their
            // order on it: [0, 2, 0] comes before [0, 2, 1].
            if (comps[i].get() == c)
                item.path.push_back(static_cast<int>(i));
        }
        items.push_back(std::move(item));
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.path < b.path; });
    for (auto& item : items) {
        // Checked again because an earlier callback in this batch may have destroyed, disabled or
        // started this one.
        if (!item.line->alive)
            continue;
        auto* c = static_cast<Component*>(item.line->target);
        if (!c->enabledNow_ || c->started_)
            continue;
        // Set before the call, so a callback that throws is not tried again.
        c->started_ = true;
        invokeGuarded(*c, "onFirstFrame", [c] { c->onFirstFrame(); });
        // The callback may have destroyed or disabled its own component, which must then not be
        // registered for updates.
        if (item.line->alive && c->enabledNow_)
            c->registerUpdates();
    }
}

// Time comes first because the steps after it read it. First-frame calls precede the updates, so a
// component started in this frame has had onFirstFrame before its first onUpdate.
void Application::tick() {
    beginFrameTime();
    runHooks(AppPhase::FrameStart);
    mainThread_.drain();
    runPhysicsSteps();
    runFirstFrames();
    updates_.forEach([](Component* c) {
        if (c->enabledNow_)
            invokeGuarded(*c, "onUpdate", [c] { c->onUpdate(); });
    });
    routines_.resumeReady();
    invokes_.run(time_.time);
    runDelayedDestroys();
    runHooks(AppPhase::Tweens);
    lateUpdates_.forEach([](Component* c) {
        if (c->enabledNow_)
            invokeGuarded(*c, "onLateUpdate", [c] { c->onLateUpdate(); });
    });
    runHooks(AppPhase::PostLate);
    runHooks(AppPhase::Draw);
    endOfFrame();
}

// Graves are emptied twice: once for what this frame destroyed, before a new scene is built, and
// once for whatever the scene load itself buried.
void Application::endOfFrame() {
    routines_.resumeEndOfFrame();
    runHooks(AppPhase::EndOfFrame);
    // A negative due time marks an end-of-frame request; timed requests never have one.
    runDestroys([](const DelayedDestroy& d) { return d.due < 0.0; });
    freeGraveyard();
    scenes_.applyPendingLoad();
    freeGraveyard();
}

void Application::runDelayedDestroys() {
    const double now = time_.time;
    runDestroys(
        [now](const DelayedDestroy& d) { return d.due >= 0.0 && now + kStepEpsilon >= d.due; });
}

void Application::runDestroys(const std::function<bool(const DelayedDestroy&)>& due) {
    if (delayedDestroys_.empty())
        return;
    // Taken out first: a destroy callback may ask for more.
    std::vector<DelayedDestroy> batch;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        if (!due(d))
            return false;
        batch.push_back(d);
        return true;
    });
    // Requests made by these destroy callbacks stay queued for a later run. The lifeline test
    // covers a target that was queued twice or went away with an earlier entry.
    for (auto& d : batch) {
        if (!d.line->alive)
            continue;
        if (d.isObject) {
            GameObject::destroy(static_cast<GameObject*>(d.line->target));
        } else {
            Component::destroy(static_cast<Component*>(d.line->target));
        }
    }
}

void Application::destroyLater(GameObject* object, double gameTime) {
    // The delay becomes an absolute game time: 2 s asked for at 10 s is due at 12 s, and does not
    // come closer while game time is held. Negative delays count as zero, which keeps them apart
    // from the end-of-frame marker.
    delayedDestroys_.push_back({object->lifeline(), true, time_.time + std::max(0.0, gameTime)});
}

void Application::destroyLater(Component* component, double gameTime) {
    delayedDestroys_.push_back(
        {component->lifeline(), false, time_.time + std::max(0.0, gameTime)});
}

void Application::destroyAtEndOfFrame(GameObject* object) {
    delayedDestroys_.push_back({object->lifeline(), true, -1.0});
}

void Application::destroyAtEndOfFrame(Component* component) {
    delayedDestroys_.push_back({component->lifeline(), false, -1.0});
}

void Application::bury(std::unique_ptr<GameObject> object) {
    graveObjects_.push_back(std::move(object));
}

void Application::bury(std::unique_ptr<Component> component) {
    graveComponents_.push_back(std::move(component));
}

void Application::freeGraveyard() {
    // Destructors may bury more, so the lists are moved out before anything is freed and the loop
    // runs until both stay empty. Separately buried components go before the objects.
    while (!graveObjects_.empty() || !graveComponents_.empty()) {
        auto objects = std::move(graveObjects_);
        auto components = std::move(graveComponents_);
        graveObjects_.clear();
        graveComponents_.clear();
        components.clear();
        objects.clear();
    }
}

// Ids are unique across phases, so removeHook() needs no phase. Hooks are shared so that the copy
// made by runHooks() keeps a function alive even when it removes itself.
int Application::addHook(AppPhase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_[static_cast<std::size_t>(phase)].push_back(
        std::make_shared<Hook>(Hook{id, std::move(fn)}));
    return id;
}

void Application::removeHook(int id) {
    for (auto& list : hooks_) {
        std::erase_if(list, [id](const std::shared_ptr<Hook>& h) {
            if (h->id != id)
                return false;
            // Erasing the entry does not reach a list already copied by runHooks(); this flag
            // does.
            h->removed = true;
            return true;
        });
    }
}

void Application::runHooks(AppPhase phase) {
    // Copy: a hook may add or remove hooks. Added ones wait for the next pass; removed ones
    // stop at once, since their owner may be gone.
    auto list = hooks_[static_cast<std::size_t>(phase)];
    for (auto& h : list) {
        if (h->removed)
            continue;
        try {
            h->fn();
        } catch (const std::exception& e) {
            Log::error("frame hook failed: {}", e.what());
        } catch (...) {
            Log::error("frame hook failed");
        }
    }
}

void Application::setExtension(const void* key, std::shared_ptr<void> value) {
    for (auto& [k, v] : extensions_) {
        if (k == key) {
            // Replacing a value keeps its place in the list, so the order of destruction follows
            // the first registration of each key.
            v = std::move(value);
            return;
        }
    }
    extensions_.emplace_back(key, std::move(value));
}

void* Application::extension(const void* key) const {
    for (const auto& [k, v] : extensions_) {
        if (k == key)
            return v.get();
    }
    return nullptr;
}

void Application::forEachLiveComponent(const std::function<void(Component&)>& fn) {
    GameObject::forEachSceneObject([&](GameObject& o) {
        if (!o.activeInHierarchy())
            return;
        // A snapshot of references, since fn may add or destroy components. Those destroyed or
        // disabled on the way are skipped, and those added are not visited.
        std::vector<Ref<Component>> comps;
        for (const auto& c : o.components())
            comps.emplace_back(c.get());
        for (const auto& r : comps) {
            Component* c = r.tryGet();
            if (c && c->enabledNow_)
                fn(*c);
        }
    });
}

void Application::run(const std::function<bool()>& keepGoing) {
    // A quit request lets the current frame finish. An empty keepGoing means running until quit.
    while (!quitRequested_ && (!keepGoing || keepGoing()))
        tick();
}

void Application::notifyPause(bool paused) {
    // Repeated notices of the same state are ignored, so components hear of each change once.
    // notifyFocus() has no such filter.
    if (paused_ == paused)
        return;
    paused_ = paused;
    forEachLiveComponent([paused](Component& c) {
        invokeGuarded(c, "onApplicationPause", [&] { c.onApplicationPause(paused); });
    });
    if (paused) {
        try {
            settings_->flush();
        } catch (const std::exception& e) {
            Log::error("saving settings on pause failed: {}", e.what());
        }
    }
}

void Application::notifyFocus(bool focused) {
    forEachLiveComponent([focused](Component& c) {
        invokeGuarded(c, "onApplicationFocus", [&] { c.onApplicationFocus(focused); });
    });
}

void Application::shutdown() {
    if (shutDown_)
        return;
    // Set before the callbacks, so a shutdown() called from onApplicationQuit returns at once.
    shutDown_ = true;
    forEachLiveComponent([](Component& c) {
        invokeGuarded(c, "onApplicationQuit", [&] { c.onApplicationQuit(); });
    });
    try {
        // Saved after the quit callbacks so that what they write is included, and guarded so that
        // a failed save does not stop the scenes from unloading.
        settings_->flush();
    } catch (const std::exception& e) {
        Log::error("saving settings on quit failed: {}", e.what());
    }
    scenes_.unloadAll();
    routines_.clear();
    invokes_.clear();
    // No freeing here: a callback further up the stack may be asking, and it lives in what was
    // just destroyed. The end of the frame, or the destructor, frees it.
}

}  // namespace engine
