#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/math/ease.hpp"

namespace engine {
struct Lifeline;
class Object;
}  // namespace engine

namespace tween {

class TweenManager;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop goes on from where the last one ended
};

// What a tween uses unless told otherwise: counters and wheels slow down into their end value.
inline constexpr engine::Ease kDefaultEase = engine::Ease::OutQuad;

// Loop count meaning "until killed".
inline constexpr int kForever = -1;

// One running animation of a value. Owned by the TweenManager; code keeps TweenHandles.
//
// Life of a tween: waits out its delay, then starts (captures its start value, calls onStart),
// then updates once a frame (applies the value, calls onUpdate) until its last loop ends, when
// it applies the exact end value, calls onUpdate, onComplete and onKill, in that order. A tween
// whose target or linked object is destroyed stops silently: no value, no callback.
class Tween {
public:
    using Callback = std::function<void()>;
    using EaseFunction = std::function<float(float)>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Options; meant to be set right after creation, before the first update.
    void setEase(engine::Ease ease);
    void setEase(EaseFunction curve);
    void setDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
    // Total number of plays; kForever (or any negative) never ends. 0 counts as 1.
    void setLoops(int loops, LoopType type = LoopType::Restart);
    // Real time ignores the time scale (menus while the game is paused).
    void setRealTime(bool realTime) { realTime_ = realTime; }
    // The end value is an offset from the start value.
    void setRelative(bool relative) { relative_ = relative; }
    // Turns this into a tween from the given value to the current one; applies the from value
    // now. False when this kind of tween has no from form.
    virtual bool makeFrom(bool relative);

    void onStart(Callback fn) { onStart_ = std::move(fn); }
    void onUpdate(Callback fn) { onUpdate_ = std::move(fn); }
    void onComplete(Callback fn) { onComplete_ = std::move(fn); }
    void onKill(Callback fn) { onKill_ = std::move(fn); }

    // What kill-by-target matches, and what keeps the tween alive.
    void setTarget(const engine::Object& target);
    void setLink(const engine::Object& owner);
    bool targets(const engine::Object& object) const;

    // Stops at once. With complete, jumps to the end first (see complete()); otherwise the
    // value stays where it is and only onKill runs. Harmless on a finished tween.
    void kill(bool complete = false);
    // Jumps to the end value (an endless tween to the end of its current loop), then onUpdate,
    // onComplete and onKill. A tween still in its delay starts first.
    void complete();
    void pause() { paused_ = true; }
    void play() { paused_ = false; }

    // Not finished or killed.
    bool isActive() const { return active_; }
    // Active and not paused (waiting out the delay counts as playing).
    bool isPlaying() const { return active_ && !paused_; }
    bool hasStarted() const { return started_; }
    float duration() const { return duration_; }
    // Seconds into the current loop.
    float position() const { return position_; }
    int completedLoops() const { return loop_; }
    bool realTime() const { return realTime_; }

    // Called by the manager once a frame with the frame's game or real step.
    void advance(float dt);
    // False once the target or the linked object is gone.
    bool linksAlive() const;
    // Stops without values or callbacks (target destroyed, error in a callback).
    void dieSilently() { active_ = false; }

protected:
    explicit Tween(float duration);

    // Reads the start value; runs once, when the delay is over.
    virtual void capture() = 0;
    // Writes the value. `progress` is the eased progress (plus completed loops for
    // incremental loops); `linear` is the un-eased time fraction of the loop, reversed on the
    // way back of a yoyo.
    virtual void apply(float progress, float linear) = 0;

    bool relative() const { return relative_; }

private:
    friend class TweenManager;

    void start();
    void applyPosition();
    void finish();
    float eased(float t) const;

    float duration_;
    float delay_ = 0.0f;
    float delayElapsed_ = 0.0f;
    float position_ = 0.0f;
    int loops_ = 1;
    int loop_ = 0;
    LoopType loopType_ = LoopType::Restart;
    engine::Ease ease_ = kDefaultEase;
    EaseFunction curve_;
    bool realTime_ = false;
    bool relative_ = false;
    bool active_ = true;
    bool paused_ = false;
    bool started_ = false;
    std::uint64_t bornFrame_ = 0;  // frame it was made in; it first updates in the next one
    std::shared_ptr<engine::Lifeline> target_;
    std::shared_ptr<engine::Lifeline> link_;
    Callback onStart_;
    Callback onUpdate_;
    Callback onComplete_;
    Callback onKill_;
};

}  // namespace tween
