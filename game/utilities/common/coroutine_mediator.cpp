/*
 * Hosts all component-less waiting on one lazily created object and drives it from a single late
 * frame hook. Registering any kind of work enables the component; the hook then runs Pass, which
 * steps countdowns, conditions and updaters, runs one queued action, and disables the component
 * again once nothing is left. The hook itself stays installed while the component is off, so
 * enabling it is all that is needed to resume.
 */
#include "game/utilities/common/coroutine_mediator.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/util/log.hpp"

namespace Utilities::Common {

CoroutineMediator& CoroutineMediator::Instance() {
    if (CoroutineMediator* existing = mInstance.tryGet())
        return *existing;
    engine::GameObject* object = engine::GameObject::create(kObjectName);
    object->setHidden(true);
    object->keepAcrossScenes();
    CoroutineMediator* mediator = object->addComponent<CoroutineMediator>();
    mInstance = mediator;
    // Idle until something is registered.
    mediator->setEnabled(false);
    return *mediator;
}

void CoroutineMediator::onCreate() {
    // With no current application no hook is installed, and nothing here calls Pass.
    if (engine::Application* app = engine::Application::tryCurrent())
        mPass = engine::FrameHook(*app, engine::AppPhase::PostLate, [this] {
            if (isActiveAndEnabled())
                Pass();
        });
}

std::shared_ptr<WaitUtil::CountdownEvent> CoroutineMediator::WaitForSecond(
    std::shared_ptr<WaitUtil::CountdownEvent> pEvent) {
    // A null event is ignored by the manager; switching on is then harmless, as the next pass
    // finds no work and switches off again.
    mCountdownEventsManager.Register(pEvent);
    SwitchOn();
    return pEvent;
}

std::shared_ptr<WaitUtil::ConditionEvent> CoroutineMediator::WaitForCondition(
    std::shared_ptr<WaitUtil::ConditionEvent> pEvent) {
    mConditionEventsManager.Register(pEvent);
    SwitchOn();
    return pEvent;
}

std::shared_ptr<IUpdate> CoroutineMediator::AddUpdate(std::shared_ptr<IUpdate> pUpdater) {
    if (!pUpdater)
        return pUpdater;
    // pUpdater is not null here, so an expired entry, which locks to null, cannot count as a
    // match.
    const bool present = std::any_of(mUpdateList.begin(), mUpdateList.end(),
                                     [&](const auto& u) { return u.lock() == pUpdater; });
    if (!present)
        mUpdateList.push_back(pUpdater);
    SwitchOn();
    return pUpdater;
}

void CoroutineMediator::Enqueue(std::function<void()> pDoSomething) {
    mListQueueActions.push_back(std::move(pDoSomething));
    SwitchOn();
}

void CoroutineMediator::RemoveUpdate(const std::shared_ptr<IUpdate>& pUpdate) {
    std::erase_if(mUpdateList, [&](const auto& u) { return u.lock() == pUpdate; });
}

void CoroutineMediator::Clear() {
    // Fresh managers also forget a recorded resume time. If a wait's callback calls Clear, the
    // running Step finds its remaining events unregistered and skips them.
    mCountdownEventsManager = {};
    mConditionEventsManager = {};
    mUpdateList.clear();
    mListQueueActions.clear();
    setEnabled(false);
}

void CoroutineMediator::onApplicationPause(bool paused) {
    if (!paused)
        mCountdownEventsManager.OnResume(engine::Time::realtimeSinceStartup());
}

bool CoroutineMediator::HasWork() const {
    return !mCountdownEventsManager.IsEmpty() || !mConditionEventsManager.IsEmpty() ||
           !mUpdateList.empty() || !mListQueueActions.empty();
}

// The order lets work chain within a frame: a condition registered by a countdown's callback is
// already polled in this same pass.
void CoroutineMediator::Pass() {
    mCountdownEventsManager.Step(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime(),
                                 engine::Time::realtimeSinceStartup());
    mConditionEventsManager.Step();

    const float step = engine::Time::unscaledDeltaTime();
    // Expired entries must go even if nothing else happens, since HasWork counts them and they
    // would keep the component enabled.
    std::erase_if(mUpdateList, [](const auto& u) { return u.expired(); });
    const std::vector<std::weak_ptr<IUpdate>> updaters = mUpdateList;
    for (auto it = updaters.rbegin(); it != updaters.rend(); ++it) {
        // The locked pointer keeps the updater alive for the whole call, even if its owner lets go
        // of it inside Update.
        if (std::shared_ptr<IUpdate> u = it->lock())
            engine::invokeGuarded(*this, "IUpdate", [&] { u->Update(step); });
    }

    if (!mListQueueActions.empty()) {
        // Taken off first: the action may queue more, or clear the queue.
        std::function<void()> action = std::move(mListQueueActions.front());
        mListQueueActions.pop_front();
        if (action)
            engine::invokeGuarded(*this, "queued action", action);
    }

    // Checked last, so work added by callbacks during this pass keeps the component on. With three
    // queued actions and nothing else, it switches off at the end of the third pass.
    if (!HasWork())
        setEnabled(false);
}

}  // namespace Utilities::Common
