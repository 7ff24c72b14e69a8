#pragma once

#include <memory>
#include <vector>

#include "game/utilities/common/wait_util.hpp"

namespace Utilities::Common {

// The pending countdowns, in registration order.
class CountdownEventsManager {
public:
    using Event = WaitUtil::CountdownEvent;

    // Takes the place of a registered event with the same non-zero id, else goes at the end.
    void Register(const std::shared_ptr<Event>& pEvent);
    void UnRegister(int pId);
    void UnRegister(const std::shared_ptr<Event>& pEvent);
    bool IsEmpty() const { return mCountdownEvents.empty(); }
    std::size_t Count() const { return mCountdownEvents.size(); }

    // One pass, newest first. Callbacks may register and unregister freely: events added
    // during the pass wait for the next one, removed ones are not visited again.
    void Step(float pDeltaTime, float pUnscaledDeltaTime, double pRealtimeNow);
    // The real-time clock on resume; the next pass adds the time since then once to every
    // real-time countdown.
    void OnResume(double pRealtimeNow) { mTimeBeforePause = pRealtimeNow; }

private:
    bool Registered(const Event* pEvent) const;

    std::vector<std::shared_ptr<Event>> mCountdownEvents;
    double mTimeBeforePause = 0.0;
};

}  // namespace Utilities::Common
