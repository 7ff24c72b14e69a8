#pragma once

#include <functional>
#include <memory>

namespace Utilities::Common {

class CoroutineMediator;

// Waits for code that has no component of its own: a countdown or a condition, run by the
// hidden mediator late in each frame.
class WaitUtil {
public:
    WaitUtil() = delete;

    using ConditionalDelegate = std::function<bool()>;

    class CountdownEvent {
    public:
        explicit CountdownEvent(int pid = 0) : id(pid) {}

        // 0 is anonymous; any other id replaces an earlier registration with the same id.
        int id = 0;
        // Called at the timeout with the overshoot in seconds.
        std::function<void(float)> doSomething;
        // True ends the countdown without calling doSomething.
        ConditionalDelegate breakCondition;
        float waitTime = 0.0f;
        bool unscaledTime = false;
        bool autoRestart = false;

        float Elapsed() const { return mElapsed; }
        bool IsTimeOut() const { return waitTime <= mElapsed; }
        void AddElapsedTime(float pValue) { mElapsed += pValue; }
        void Restart() { mElapsed = 0.0f; }

    private:
        float mElapsed = 0.0f;
    };

    class ConditionEvent {
    public:
        explicit ConditionEvent(int pId = 0) : id(pId) {}

        int id = 0;
        ConditionalDelegate triggerCondition;
        std::function<void()> onTrigger;
        // Called on every pass while the condition is false.
        std::function<void()> onUpdate;
    };

    // A game-time countdown; the caller may change the returned event before the next frame.
    static std::shared_ptr<CountdownEvent> Start(float pTime,
                                                 std::function<void(float)> pDoSomething);
    // Fires once, on the first pass that finds the condition true (never inside this call).
    static std::shared_ptr<ConditionEvent> Start(ConditionalDelegate pTriggerCondition,
                                                 std::function<void()> pDoSomething);

    static CoroutineMediator& mMediator();
};

}  // namespace Utilities::Common
