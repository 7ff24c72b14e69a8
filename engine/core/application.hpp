#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/app_phase.hpp"
#include "engine/core/invoke_scheduler.hpp"
#include "engine/core/main_thread_queue.hpp"
#include "engine/core/routine_scheduler.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/core/update_list.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/util/clock.hpp"

namespace engine {

class Component;
class GameObject;

// The runtime every scene runs on: the frame loop, time, scenes, routines, the stored
// settings and the hooks of later layers. One exists at a time; Application::current()
// reaches it.
class Application {
public:
    struct Options {
        // Frame timing; null uses the steady clock.
        FrameClock* clock = nullptr;
        // The stored settings; null gives an in-memory store.
        std::unique_ptr<SettingsStore> settings;
    };

    explicit Application(Options options);
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& current();
    static Application* tryCurrent();

    // One frame, in the order listed in app_phase.hpp.
    void tick();
    // Frames until quit() is asked for or `keepGoing` says stop (checked before each frame).
    void run(const std::function<bool()>& keepGoing = {});
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Delivers onApplicationQuit, flushes the store and unloads every scene. Idempotent.
    void shutdown();

    // App events from the platform: leaving is focus lost, then paused; returning is resumed,
    // then focus gained. Going to the background also flushes the store.
    void notifyPause(bool paused);
    // In the background (minimised, another app in front).
    bool paused() const { return paused_; }
    void notifyFocus(bool focused);

    SceneManager& scenes() { return scenes_; }
    SettingsStore& settings() { return *settings_; }
    void replaceSettings(std::unique_ptr<SettingsStore> store);
    TimeState& timeState() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    FrameClock& clock() { return *clock_; }

    // Messages the player should see once (a damaged save that was recovered, say); the
    // overlay that shows toasts takes them.
    void postPlayerNotice(std::string text) { notices_.push_back(std::move(text)); }
    std::vector<std::string> takePlayerNotices() { return std::exchange(notices_, {}); }

    // Registers a hook for a point of the frame; hooks of one phase run in the order added.
    // Whatever takes its hook off again holds a FrameHook (frame_hook.hpp) instead.
    int addHook(AppPhase phase, std::function<void()> fn);
    void removeHook(int id);

    // Called by the object model.
    void scheduleFirstFrame(Component* c);
    UpdateList& updates() { return updates_; }
    UpdateList& lateUpdates() { return lateUpdates_; }
    UpdateList& physicsSteps() { return physicsSteps_; }
    void bury(std::unique_ptr<GameObject> object);
    void bury(std::unique_ptr<Component> component);
    void destroyLater(GameObject* object, double gameTime);
    void destroyLater(Component* component, double gameTime);
    void destroyAtEndOfFrame(GameObject* object);
    void destroyAtEndOfFrame(Component* component);
    std::size_t buriedCount() const { return graveObjects_.size() + graveComponents_.size(); }

    // Every enabled component of every object that is on, in hierarchy order.
    void forEachLiveComponent(const std::function<void(Component&)>& fn);

    // State a later layer keeps per application (its physics world, say), found by a key of
    // its own. Destroyed with the application, after the scenes are unloaded.
    void setExtension(const void* key, std::shared_ptr<void> value);
    void* extension(const void* key) const;

private:
    void beginFrameTime();
    void runPhysicsSteps();
    void runFirstFrames();
    void runDelayedDestroys();
    struct DelayedDestroy;
    void runDestroys(const std::function<bool(const DelayedDestroy&)>& due);
    void endOfFrame();
    void runHooks(AppPhase phase);
    void freeGraveyard();

    struct Hook {
        int id;
        std::function<void()> fn;
        bool removed = false;
    };
    struct DelayedDestroy {
        std::shared_ptr<Lifeline> line;
        bool isObject;
        double due;  // game time; < 0 for end of frame
    };

    std::unique_ptr<FrameClock> ownedClock_;
    FrameClock* clock_;
    std::unique_ptr<SettingsStore> settings_;
    TimeState time_;
    SceneManager scenes_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    MainThreadQueue mainThread_;
    UpdateList updates_;
    UpdateList lateUpdates_;
    UpdateList physicsSteps_;
    std::vector<std::shared_ptr<Lifeline>> firstFrame_;
    // Shared so that a pass can hold on to a hook that is removed while it runs.
    std::array<std::vector<std::shared_ptr<Hook>>, static_cast<std::size_t>(AppPhase::Count)>
        hooks_;
    int nextHookId_ = 1;
    std::vector<std::unique_ptr<GameObject>> graveObjects_;
    std::vector<std::unique_ptr<Component>> graveComponents_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::string> notices_;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> extensions_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool paused_ = false;
    Application* previous_ = nullptr;
};

// Runs an engine callback, logging instead of letting an exception escape.
void invokeGuarded(const Component& c, const char* what, const std::function<void()>& fn);

}  // namespace engine
