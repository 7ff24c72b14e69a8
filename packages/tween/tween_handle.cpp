/*
 * Forwards options and control calls to a tween through with(), whose result the setters return so
 * that calls can be chained. The queries lock the weak reference themselves and give false or 0
 * once the tween is gone. Holding a handle therefore never keeps a tween alive.
 */
#include "packages/tween/tween_handle.hpp"

#include <utility>

#include "engine/util/log.hpp"

namespace tween {

TweenHandle TweenHandle::setEase(engine::Ease ease) const {
    return with([&](Tween& t) { t.setEase(ease); });
}

TweenHandle TweenHandle::setEase(std::function<float(float)> curve) const {
    // The curve is captured by reference and moved on, so the lambda must run before this setter
    // returns.
    return with([&](Tween& t) { t.setEase(std::move(curve)); });
}

TweenHandle TweenHandle::setEase(engine::AnimationCurve curve) const {
    // The lambda owns the curve, and the function overload makes it take precedence over a named
    // ease.
    return setEase([c = std::move(curve)](float t) { return c.evaluate(t); });
}

TweenHandle TweenHandle::setDelay(float seconds) const {
    return with([&](Tween& t) { t.setDelay(seconds); });
}

TweenHandle TweenHandle::setLoops(int loops, LoopType type) const {
    return with([&](Tween& t) { t.setLoops(loops, type); });
}

TweenHandle TweenHandle::setRealTime(bool realTime) const {
    return with([&](Tween& t) { t.setRealTime(realTime); });
}

TweenHandle TweenHandle::setRelative(bool relative) const {
    return with([&](Tween& t) { t.setRelative(relative); });
}

TweenHandle TweenHandle::from(bool relative) const {
    return with([&](Tween& t) {
        // The base makeFrom() returns false; only kinds that override it, such as RotationTween,
        // can run from a value.
        if (!t.makeFrom(relative))
            engine::Log::warning("tween: this kind of tween has no from form; it runs as a to");
    });
}

TweenHandle TweenHandle::setLink(const engine::Object& owner) const {
    return with([&](Tween& t) { t.setLink(owner); });
}

TweenHandle TweenHandle::onStart(std::function<void()> fn) const {
    return with([&](Tween& t) { t.onStart(std::move(fn)); });
}

TweenHandle TweenHandle::onUpdate(std::function<void()> fn) const {
    return with([&](Tween& t) { t.onUpdate(std::move(fn)); });
}

TweenHandle TweenHandle::onComplete(std::function<void()> fn) const {
    return with([&](Tween& t) { t.onComplete(std::move(fn)); });
}

TweenHandle TweenHandle::onKill(std::function<void()> fn) const {
    return with([&](Tween& t) { t.onKill(std::move(fn)); });
}

void TweenHandle::kill(bool complete) const {
    with([&](Tween& t) { t.kill(complete); });
}

void TweenHandle::complete() const {
    with([](Tween& t) { t.complete(); });
}

void TweenHandle::pause() const {
    with([](Tween& t) { t.pause(); });
}

void TweenHandle::play() const {
    with([](Tween& t) { t.play(); });
}

bool TweenHandle::isActive() const {
    auto t = tween_.lock();
    // A destroyed target does not clear active_ by itself, so the links are checked too.
    return t && t->isActive() && t->linksAlive();
}

bool TweenHandle::isPlaying() const {
    auto t = tween_.lock();
    return t && t->isPlaying() && t->linksAlive();
}

float TweenHandle::position() const {
    auto t = tween_.lock();
    // A finished tween reports 0 here, although its own position_ stays at the duration.
    return t && t->isActive() ? t->position() : 0.0f;
}

engine::RoutineWait TweenHandle::wait() const {
    // The copied handle lets the wait outlive this one. It ends on completion, kill or loss of the
    // target; a paused tween keeps it waiting.
    return engine::waitWhile([handle = *this] { return handle.isActive(); });
}

int TweenHandle::completedLoops() const {
    auto t = tween_.lock();
    // Still readable after the end while the tween exists: 3 finished loops give 2, because loop_
    // stops at the last index.
    return t ? t->completedLoops() : 0;
}

}  // namespace tween
