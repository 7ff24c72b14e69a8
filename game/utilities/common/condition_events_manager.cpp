/*
 * Polls pending condition waits: each Step asks every wait it visits whether its condition holds,
 * runs the trigger and drops the wait if so, and otherwise runs its update callback. Callbacks go
 * through a guard that logs exceptions, so one failing wait cannot end the pass for the rest. Step
 * walks a copy of the list while Register and UnRegister change the live one, so callbacks may add
 * or remove waits mid-pass.
 */
#include "game/utilities/common/condition_events_manager.hpp"

#include <algorithm>
#include <exception>

#include "engine/util/log.hpp"

namespace Utilities::Common {

namespace {

// The false result lets Step tell a condition that threw from one that is merely not met yet.
template <class Fn>
bool Guarded(const char* what, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        engine::Log::error("CoroutineMediator: a condition's {} failed: {}", what, e.what());
    } catch (...) {
        engine::Log::error("CoroutineMediator: a condition's {} failed", what);
    }
    return false;
}

}  // namespace

void ConditionEventsManager::Register(const std::shared_ptr<Event>& pEvent) {
    if (!pEvent)
        return;
    if (pEvent->id != 0) {
        auto same = std::find_if(mConditionEvents.begin(), mConditionEvents.end(),
                                 [&](const auto& e) { return e->id == pEvent->id; });
        if (same != mConditionEvents.end()) {
            *same = pEvent;
            return;
        }
    }
    mConditionEvents.push_back(pEvent);
}

void ConditionEventsManager::UnRegister(int pId) {
    auto it = std::find_if(mConditionEvents.begin(), mConditionEvents.end(),
                           [&](const auto& e) { return e->id == pId; });
    if (it != mConditionEvents.end())
        mConditionEvents.erase(it);
}

// Matches by identity, so it also works for anonymous waits, which all share id 0.
void ConditionEventsManager::UnRegister(const std::shared_ptr<Event>& pEvent) {
    auto it = std::find(mConditionEvents.begin(), mConditionEvents.end(), pEvent);
    if (it != mConditionEvents.end())
        mConditionEvents.erase(it);
}

bool ConditionEventsManager::Registered(const Event* pEvent) const {
    return std::any_of(mConditionEvents.begin(), mConditionEvents.end(),
                       [&](const auto& e) { return e.get() == pEvent; });
}

void ConditionEventsManager::Step() {
    const std::vector<std::shared_ptr<Event>> visiting = mConditionEvents;
    for (auto it = visiting.rbegin(); it != visiting.rend(); ++it) {
        const std::shared_ptr<Event>& event = *it;
        // An earlier callback in this pass may have removed or replaced this wait: with A, B, C
        // registered, C runs first and can still cancel A.
        if (!Registered(event.get()))
            continue;
        bool met = false;
        // A condition that throws would throw every frame: it leaves without triggering.
        if (!event->triggerCondition ||
            !Guarded("condition", [&] { met = event->triggerCondition(); })) {
            UnRegister(event);
            continue;
        }
        if (met) {
            if (event->onTrigger)
                Guarded("trigger", [&] { event->onTrigger(); });
            // If onTrigger registered a new wait under the same non-zero id, that one now holds
            // the slot; removal by pointer then finds nothing and leaves it in place.
            UnRegister(event);
        } else if (event->onUpdate) {
            Guarded("update", [&] { event->onUpdate(); });
        }
    }
}

}  // namespace Utilities::Common
