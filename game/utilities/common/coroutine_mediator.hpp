#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/frame_hook.hpp"
#include "engine/core/ref.hpp"
#include "game/utilities/common/condition_events_manager.hpp"
#include "game/utilities/common/countdown_events_manager.hpp"
#include "game/utilities/common/i_update.hpp"
#include "game/utilities/common/wait_util.hpp"

namespace Utilities::Common {

// The hidden component behind WaitUtil and CoroutineUtil. It lives on an object of its own,
// kept across scene loads, runs its pass late in every frame while it has work, and switches
// itself off when it has none. Its object stays on, so routines it hosts keep running.
class CoroutineMediator : public engine::Component {
public:
    // The object's name, spelled as the scenes have always seen it.
    static constexpr const char* kObjectName = "CoroutineMedator";

    // Created on first use.
    static CoroutineMediator& Instance();
    // Null until first use.
    static CoroutineMediator* TryInstance() { return mInstance.tryGet(); }
    // Tests start from a clean slate.
    static void ResetInstanceForTests() { mInstance.reset(); }

    CoroutineMediator() = default;
    CoroutineMediator(const CoroutineMediator&) = delete;

    std::shared_ptr<WaitUtil::CountdownEvent> WaitForSecond(
        std::shared_ptr<WaitUtil::CountdownEvent> pEvent);
    std::shared_ptr<WaitUtil::ConditionEvent> WaitForCondition(
        std::shared_ptr<WaitUtil::ConditionEvent> pEvent);
    // Held weakly: an updater whose owner lets it go drops out. Added once.
    std::shared_ptr<IUpdate> AddUpdate(std::shared_ptr<IUpdate> pUpdater);
    // One queued action runs per frame, first in first out.
    void Enqueue(std::function<void()> pDoSomething);

    void RemoveTimeAction(int id) { mCountdownEventsManager.UnRegister(id); }
    void RemoveTimeAction(const std::shared_ptr<WaitUtil::CountdownEvent>& pCounter) {
        mCountdownEventsManager.UnRegister(pCounter);
    }
    void RemoveTriggerAction(int id) { mConditionEventsManager.UnRegister(id); }
    void RemoveTriggerAction(const std::shared_ptr<WaitUtil::ConditionEvent>& pCounter) {
        mConditionEventsManager.UnRegister(pCounter);
    }
    void RemoveUpdate(const std::shared_ptr<IUpdate>& pUpdate);
    // Drops every wait, updater and queued action and switches off.
    void Clear();

    const CountdownEventsManager& Countdowns() const { return mCountdownEventsManager; }
    const ConditionEventsManager& Conditions() const { return mConditionEventsManager; }
    std::size_t UpdaterCount() const { return mUpdateList.size(); }
    std::size_t QueuedCount() const { return mListQueueActions.size(); }

    void onCreate() override;
    void onApplicationPause(bool paused) override;

private:
    void SwitchOn() { setEnabled(true); }
    void Pass();
    bool HasWork() const;

    static inline engine::Ref<CoroutineMediator> mInstance;

    CountdownEventsManager mCountdownEventsManager;
    ConditionEventsManager mConditionEventsManager;
    std::vector<std::weak_ptr<IUpdate>> mUpdateList;
    std::deque<std::function<void()>> mListQueueActions;
    // After the late updates, whether or not the component had its first frame yet: work
    // registered during this frame's updates runs in this frame.
    engine::FrameHook mPass;
};

}  // namespace Utilities::Common
