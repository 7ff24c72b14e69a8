/*
 * Advances pending countdowns by game time or real time and runs their callbacks when the wait is
 * used up. Each Step adds the elapsed time, asks the break condition, then checks for the timeout,
 * and a finished countdown either restarts or leaves the list. Step iterates over a copy and
 * checks each event against the live list, so callbacks can change the registrations while it
 * runs.
 */
#include "game/utilities/common/countdown_events_manager.hpp"

#include <algorithm>
#include <exception>

#include "engine/util/log.hpp"

namespace Utilities::Common {

namespace {

// A throwing callback must not stop the pass for every other event, nor fire again each
// frame: it counts as run.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::error("CoroutineMediator: a countdown's {} failed: {}", what, e.what());
    } catch (...) {
        engine::Log::error("CoroutineMediator: a countdown's {} failed", what);
    }
}

}  // namespace

void CountdownEventsManager::Register(const std::shared_ptr<Event>& pEvent) {
    if (!pEvent)
        return;
    if (pEvent->id != 0) {
        auto same = std::find_if(mCountdownEvents.begin(), mCountdownEvents.end(),
                                 [&](const auto& e) { return e->id == pEvent->id; });
        if (same != mCountdownEvents.end()) {
            *same = pEvent;
            return;
        }
    }
    mCountdownEvents.push_back(pEvent);
}

void CountdownEventsManager::UnRegister(int pId) {
    auto it = std::find_if(mCountdownEvents.begin(), mCountdownEvents.end(),
                           [&](const auto& e) { return e->id == pId; });
    if (it != mCountdownEvents.end())
        mCountdownEvents.erase(it);
}

// Finds the event by identity, the way to remove one particular countdown among those sharing id
// 0.
void CountdownEventsManager::UnRegister(const std::shared_ptr<Event>& pEvent) {
    auto it = std::find(mCountdownEvents.begin(), mCountdownEvents.end(), pEvent);
    if (it != mCountdownEvents.end())
        mCountdownEvents.erase(it);
}

bool CountdownEventsManager::Registered(const Event* pEvent) const {
    return std::any_of(mCountdownEvents.begin(), mCountdownEvents.end(),
                       [&](const auto& e) { return e.get() == pEvent; });
}

void CountdownEventsManager::Step(float pDeltaTime, float pUnscaledDeltaTime, double pRealtimeNow) {
    float extra = 0.0f;
    // Zero means no resume is waiting to be accounted for. With a resume recorded at 100.0 and
    // this pass at 100.25, extra is 0.25; resetting the field keeps it from being added again next
    // pass.
    if (mTimeBeforePause > 0.0) {
        extra = static_cast<float>(pRealtimeNow - mTimeBeforePause);
        mTimeBeforePause = 0.0;
    }
    // The copied pointers keep an event alive while its own callback unregisters it.
    const std::vector<std::shared_ptr<Event>> visiting = mCountdownEvents;
    for (auto it = visiting.rbegin(); it != visiting.rend(); ++it) {
        const std::shared_ptr<Event>& event = *it;
        if (!Registered(event.get()))
            continue;
        event->AddElapsedTime(event->unscaledTime ? extra + pUnscaledDeltaTime : pDeltaTime);
        bool finished = false;
        bool broken = false;
        // Asked before the timeout check, so a break wins when both fall in the same pass. A throw
        // leaves broken false and the countdown carries on.
        if (event->breakCondition)
            Guarded("break condition", [&] { broken = event->breakCondition(); });
        if (broken) {
            finished = true;
        } else if (event->IsTimeOut()) {
            finished = true;
            if (event->doSomething) {
                // With waitTime 2.0 and 1.75 already elapsed, a step of 0.5 gives 2.25 and an
                // overshoot of 0.25.
                const float overshoot = event->Elapsed() - event->waitTime;
                Guarded("callback", [&] { event->doSomething(overshoot); });
            }
        }
        if (!finished)
            continue;
        // Read after the callback, so doSomething can clear autoRestart to stop repeating. Restart
        // sets the elapsed time to zero, so the overshoot is not carried into the next round.
        if (event->autoRestart)
            event->Restart();
        else
            UnRegister(event);
    }
}

}  // namespace Utilities::Common
