#pragma once

#include <functional>
#include <memory>

#include "engine/core/routine.hpp"
#include "engine/math/animation_curve.hpp"
#include "engine/math/ease.hpp"
#include "packages/tween/tween.hpp"

namespace engine {
class Object;
}

namespace tween {

// What code keeps of a tween: a weak handle, safe to use in any state. Once the tween has
// finished, been killed or died with its target, every call does nothing and the queries read
// "not active". Option setters return the handle so they chain:
//     tween::moveLocalY(thorn, -1.0f, 0.2f).setEase(engine::Ease::OutQuart).onComplete([&] { ...
//     });
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle setEase(engine::Ease ease) const;
    TweenHandle setEase(std::function<float(float)> curve) const;
    // A custom ease drawn as keys over progress 0..1. It may end anywhere: one that ends at 0
    // makes a there-and-back tween.
    TweenHandle setEase(engine::AnimationCurve curve) const;
    TweenHandle setDelay(float seconds) const;
    TweenHandle setLoops(int loops, LoopType type = LoopType::Restart) const;
    TweenHandle setRealTime(bool realTime = true) const;
    TweenHandle setRelative(bool relative = true) const;
    // From the given value (an offset from the current one when relative) to the current one;
    // the from value is applied at once. Logs a warning on tweens without a from form.
    TweenHandle from(bool relative = false) const;
    // Also stops (silently) when `owner` is destroyed, and is matched by kill(owner).
    TweenHandle setLink(const engine::Object& owner) const;

    TweenHandle onStart(std::function<void()> fn) const;
    TweenHandle onUpdate(std::function<void()> fn) const;
    TweenHandle onComplete(std::function<void()> fn) const;
    TweenHandle onKill(std::function<void()> fn) const;

    void kill(bool complete = false) const;
    void complete() const;
    void pause() const;
    void play() const;

    bool isActive() const;
    bool isPlaying() const;
    // Seconds into the current loop, 0 once gone.
    float position() const;
    int completedLoops() const;

    // For routines: `co_await handle.wait();` resumes once the tween has finished, been killed
    // or died with its target.
    engine::RoutineWait wait() const;

    // The tween itself while it is alive.
    std::shared_ptr<Tween> lock() const { return tween_.lock(); }

private:
    template <class F>
    TweenHandle with(F&& f) const {
        if (auto t = tween_.lock(); t && t->isActive() && t->linksAlive())
            f(*t);
        return *this;
    }

    std::weak_ptr<Tween> tween_;
};

}  // namespace tween
