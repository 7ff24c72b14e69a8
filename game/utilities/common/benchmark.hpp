#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace Utilities::Common {

// Frame-rate meter: counts frames per second of game time over a run and reports the last,
// lowest and highest whole-second rates.
class Benchmark : public engine::Component {
public:
    using FinishedCallback = std::function<void(int pFps, int pMinFps, int pMaxFps)>;

    // The registered meter; the first call makes one, switched off, on an object of its own.
    static Benchmark* Instance();
    // Tests start from a clean slate.
    static void ResetInstanceForTests() { mInstance.reset(); }

    // Seconds of game time. The counters of an earlier run are kept, so a run started right
    // after another goes on measuring where it stopped.
    void StartBenchmark(float pDuration, FinishedCallback pOnFinishedBenchmark = nullptr,
                        float pDelayStart = 0.0f);

    void onFirstFrame() override;
    void onUpdate() override;

    int fps = 0;
    int minFps = 1000;
    int maxFps = 0;

private:
    static inline engine::Ref<Benchmark> mInstance;

    double mDelayStart = 0.0;
    double mDelayCounter = 0.0;
    double mDuration = 0.0;
    int mFrameCount = 0;
    double mTimeCount = 0.0;
    FinishedCallback mOnFinishedBenchmark;
};

}  // namespace Utilities::Common
