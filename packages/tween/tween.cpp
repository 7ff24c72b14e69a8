/*
 * Runs the clock of a tween and turns it into calls of the virtual capture() and apply().
 * advance() uses up the delay, starts the tween once, then moves position_ and loop_, which
 * applyPosition() converts into eased progress. Callbacks may kill or complete the tween they
 * belong to, so active_ is tested again after they run.
 */
#include "packages/tween/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/lifeline.hpp"
#include "engine/core/object.hpp"
#include "engine/math/mathf.hpp"

namespace tween {

// Negative and NaN durations also fail the comparison and become 0.
Tween::Tween(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}

Tween::~Tween() = default;

void Tween::setEase(engine::Ease ease) {
    ease_ = ease;
    // eased() prefers the curve, so it has to go for the named ease to count.
    curve_ = nullptr;
}

void Tween::setEase(EaseFunction curve) {
    curve_ = std::move(curve);
}

void Tween::setLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? kForever : (loops == 0 ? 1 : loops);
    loopType_ = type;
}

bool Tween::makeFrom(bool /*relative*/) {
    return false;
}

void Tween::setTarget(const engine::Object& target) {
    target_ = target.lifeline();
}

void Tween::setLink(const engine::Object& owner) {
    link_ = owner.lifeline();
}

bool Tween::targets(const engine::Object& object) const {
    // Objects are compared by lifeline, and a linked owner matches as well as the target.
    const engine::Lifeline* line = object.lifeline().get();
    return target_.get() == line || link_.get() == line;
}

bool Tween::linksAlive() const {
    return (!target_ || target_->alive) && (!link_ || link_->alive);
}

float Tween::eased(float t) const {
    return curve_ ? curve_(t) : engine::evaluateEase(ease_, t);
}

void Tween::start() {
    started_ = true;
    capture();
    if (onStart_)
        onStart_();
}

void Tween::applyPosition() {
    float linear = duration_ > 0.0f ? position_ / duration_ : 1.0f;
    // The flip comes before easing: a quarter of the way into loop 1, linear is 0.75 and the ease
    // runs backwards.
    if (loopType_ == LoopType::Yoyo && loop_ % 2 == 1)
        linear = 1.0f - linear;
    float progress = eased(linear);
    if (loopType_ == LoopType::Incremental)
        progress += static_cast<float>(loop_);
    apply(progress, linear);
}

void Tween::finish() {
    // A callback may have destroyed the target; its owner hears nothing more.
    if (!linksAlive()) {
        dieSilently();
        return;
    }
    // Cleared before the callbacks, so a kill() or complete() from inside them returns at once and
    // onKill runs only once.
    active_ = false;
    if (onComplete_)
        onComplete_();
    if (onKill_)
        onKill_();
}

// Links are not checked until finish(), so the caller must test linksAlive() first.
void Tween::advance(float dt) {
    if (!active_ || paused_)
        return;
    if (!started_) {
        // Counted up like the play position, so that a delay and a tween of the same length
        // started together end in the same frame.
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_)
            return;
        // What the delay did not use counts towards the first update.
        dt = delayElapsed_ - delay_;
        start();
        if (!active_)
            return;
    }
    position_ += dt;
    bool done = false;
    if (duration_ <= 0.0f) {
        // An empty tween plays a whole loop per update.
        if (loops_ != kForever)
            loop_ = loops_ - 1;
        done = loops_ != kForever;
    } else {
        if (position_ >= duration_) {
            // Whole loops passed in this step (more than one only for loops shorter than a
            // frame).
            const double passed = std::floor(static_cast<double>(position_) / duration_);
            // With a duration of 0.5, a first step of 1.25 passes 2 loops and leaves position_ at
            // 0.25.
            if (loops_ != kForever && static_cast<double>(loop_) + passed >= loops_) {
                // The index of the last loop, not the count: a yoyo of 2 loops ends on loop 1,
                // back at its start value.
                loop_ = loops_ - 1;
                done = true;
            } else {
                loop_ = engine::mathf::saturateToInt(static_cast<double>(loop_) + passed);
                position_ =
                    std::clamp(position_ - static_cast<float>(passed) * duration_, 0.0f, duration_);
                // Rounding can leave a full loop here, which belongs to the next loop's start.
                if (position_ >= duration_)
                    position_ = 0.0f;
            }
        }
    }
    if (done || duration_ <= 0.0f)
        position_ = duration_;
    applyPosition();
    // Counted after applying, so an endless empty tween shows loop 0 first.
    if (duration_ <= 0.0f && !done)
        ++loop_;
    if (onUpdate_)
        onUpdate_();
    if (done && active_)
        finish();
}

void Tween::complete() {
    if (!active_)
        return;
    if (!linksAlive()) {
        dieSilently();
        return;
    }
    if (!started_) {
        start();
        if (!active_)
            return;
    }
    // An endless tween keeps loop_ and ends the loop it is in.
    if (loops_ != kForever)
        loop_ = loops_ - 1;
    position_ = duration_;
    applyPosition();
    if (onUpdate_)
        onUpdate_();
    if (active_)
        finish();
}

void Tween::kill(bool complete) {
    if (!active_)
        return;
    if (!linksAlive()) {
        dieSilently();
        return;
    }
    if (complete) {
        // complete() reaches onKill through finish(), so it is not called here.
        this->complete();
        return;
    }
    active_ = false;
    if (onKill_)
        onKill_();
}

}  // namespace tween
