/*
 * Wraps a delay or a condition in an event object and registers it with the shared mediator, which
 * runs it in its late pass.
 */
#include "game/utilities/common/wait_util.hpp"

#include <utility>

#include "game/utilities/common/coroutine_mediator.hpp"

namespace Utilities::Common {

std::shared_ptr<WaitUtil::CountdownEvent> WaitUtil::Start(float pTime,
                                                          std::function<void(float)> pDoSomething) {
    // Id 0 keeps calls independent: a second Start adds another countdown instead of replacing the
    // first.
    auto event = std::make_shared<CountdownEvent>(0);
    event->waitTime = pTime;
    event->doSomething = std::move(pDoSomething);
    // The caller gets the registered object itself, so setting unscaledTime, autoRestart or
    // breakCondition on it still takes effect.
    return CoroutineMediator::Instance().WaitForSecond(std::move(event));
}

std::shared_ptr<WaitUtil::ConditionEvent> WaitUtil::Start(ConditionalDelegate pTriggerCondition,
                                                          std::function<void()> pDoSomething) {
    auto event = std::make_shared<ConditionEvent>(0);
    event->triggerCondition = std::move(pTriggerCondition);
    event->onTrigger = std::move(pDoSomething);
    return CoroutineMediator::Instance().WaitForCondition(std::move(event));
}

CoroutineMediator& WaitUtil::mMediator() {
    return CoroutineMediator::Instance();
}

}  // namespace Utilities::Common
