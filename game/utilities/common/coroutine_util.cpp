/*
 * Hands routines to the shared mediator component to run, creating that host on demand when one is
 * started.
 */
#include "game/utilities/common/coroutine_util.hpp"

#include <utility>

#include "game/utilities/common/coroutine_mediator.hpp"

namespace Utilities::Common {

engine::RoutineHandle CoroutineUtil::StartCoroutine(engine::Routine pRoutine) {
    return CoroutineMediator::Instance().startRoutine(std::move(pRoutine));
}

void CoroutineUtil::StopCoroutine(engine::RoutineHandle& pHandle) {
    // Looks without creating: stopping a routine is no reason to build the mediator.
    if (CoroutineMediator* m = CoroutineMediator::TryInstance())
        m->stopRoutine(pHandle);
}

CoroutineMediator& CoroutineUtil::mMediator() {
    return CoroutineMediator::Instance();
}

}  // namespace Utilities::Common
