#pragma once

#include <memory>
#include <vector>

#include "game/utilities/common/wait_util.hpp"

namespace Utilities::Common {

// The pending condition waits, in registration order.
class ConditionEventsManager {
public:
    using Event = WaitUtil::ConditionEvent;

    // Takes the place of a registered event with the same non-zero id, else goes at the end.
    void Register(const std::shared_ptr<Event>& pEvent);
    void UnRegister(int pId);
    void UnRegister(const std::shared_ptr<Event>& pEvent);
    bool IsEmpty() const { return mConditionEvents.empty(); }
    std::size_t Count() const { return mConditionEvents.size(); }

    // One pass, newest first: a true condition triggers once and leaves.
    void Step();

private:
    bool Registered(const Event* pEvent) const;

    std::vector<std::shared_ptr<Event>> mConditionEvents;
};

}  // namespace Utilities::Common
