#include "game/utilities/common/benchmark.hpp"

#include <cmath>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace Utilities::Common {

Benchmark* Benchmark::Instance() {
    if (Benchmark* existing = mInstance.tryGet())
        return existing;
    // Built while its object is off so that it never runs a frame before it is started.
    engine::GameObject* object = engine::GameObject::create("Benchmark");
    object->setActive(false);
    Benchmark* meter = object->addComponent<Benchmark>();
    meter->setEnabled(false);
    object->setActive(true);
    mInstance = meter;
    return meter;
}

void Benchmark::StartBenchmark(float pDuration, FinishedCallback pOnFinishedBenchmark,
                               float pDelayStart) {
    mDelayStart = pDelayStart;
    mDuration = pDuration;
    minFps = 1000;
    maxFps = 0;
    mOnFinishedBenchmark = std::move(pOnFinishedBenchmark);
    setEnabled(true);
}

void Benchmark::onFirstFrame() {
    if (mInstance && mInstance != this) {
        engine::GameObject::destroy(gameObject());
        return;
    }
    mInstance = this;
}

void Benchmark::onUpdate() {
    const double step = engine::Time::deltaTime();
    if (mDelayStart > 0.0) {
        mDelayCounter += step;
        if (mDelayCounter < mDelayStart)
            return;
    }

    ++mFrameCount;
    mTimeCount += step;
    if (mTimeCount >= 1.0) {
        // The default rounding mode rounds halves to even.
        fps = static_cast<int>(std::nearbyint(mFrameCount / mTimeCount));
        if (fps > maxFps)
            maxFps = fps;
        if (fps < minFps)
            minFps = fps;
        mFrameCount = 0;
        mTimeCount = 0.0;
    }

    mDuration -= step;
    if (mDuration <= 0.0) {
        // Switched off first and called from a copy, so the callback may start a new run.
        FinishedCallback finished = mOnFinishedBenchmark;
        setEnabled(false);
        if (finished)
            finished(fps, minFps, maxFps);
    }
}

}  // namespace Utilities::Common
