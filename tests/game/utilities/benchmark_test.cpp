/*
 * Drives the frame-rate meter with frames of exact length and checks the rates it hands to its
 * callback. StartBenchmark switches the meter on, a sample is taken once at least a whole second
 * has passed, and at the end of the run the meter switches itself off and reports the latest,
 * lowest and highest sample. Steps such as 1/64 s are exact in binary, so runs end on a definite
 * frame. Further cases cover the single registered instance.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/time.hpp"
#include "game/utilities/common/benchmark.hpp"
#include "tests/game/utilities/scene_fixture.hpp"

namespace Utilities::testing {
namespace {

using Common::Benchmark;

struct Result {
    int fps;
    int minFps;
    int maxFps;
    bool operator==(const Result&) const = default;
};

void PrintTo(const Result& r, std::ostream* os) {
    *os << "(" << r.fps << ", " << r.minFps << ", " << r.maxFps << ")";
}

class BenchmarkTest : public SceneFixture {
protected:
    // Each finished run appends one entry, so the size of results_ counts the runs; the callback
    // holds this and must not outlive the test.
    Benchmark::FinishedCallback Record() {
        return [this](int fps, int minFps, int maxFps) {
            results_.push_back({fps, minFps, maxFps});
        };
    }

    std::vector<Result> results_;
};

TEST_F(BenchmarkTest, InstanceIsMadeOnceSwitchedOff) {
    Benchmark* meter = Benchmark::Instance();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->gameObject()->name(), "Benchmark");
    EXPECT_TRUE(meter->gameObject()->activeSelf());
    EXPECT_FALSE(meter->enabled());
    EXPECT_EQ(Benchmark::Instance(), meter);
    Frames(3);
    EXPECT_EQ(Benchmark::Instance(), meter);
    EXPECT_EQ(meter->fps, 0);
}

TEST_F(BenchmarkTest, SteadyRateReportsThatRateEverywhere) {
    Benchmark* meter = Benchmark::Instance();
    meter->StartBenchmark(2.0f, Record());
    // 2 s at 64 frames a second is 128 frames: 127 are one short and the next ends the run.
    Frames(127);
    EXPECT_TRUE(results_.empty());
    Frame();
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], (Result{64, 64, 64}));
    EXPECT_FALSE(meter->enabled());
    EXPECT_EQ(meter->fps, 64);

    // Switched off: further frames change nothing.
    Frames(100);
    EXPECT_EQ(results_.size(), 1u);
}

TEST_F(BenchmarkTest, MinAndMaxFollowTheWholeSecondSamples) {
    Benchmark* meter = Benchmark::Instance();
    meter->StartBenchmark(3.0f, Record());
    // One second each at 64, 16 and 32 frames a second. The reported rate is the last sample, 32,
    // not the mean of about 37.
    Frames(64, 1.0 / 64);
    Frames(16, 1.0 / 16);
    Frames(32, 1.0 / 32);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], (Result{32, 16, 64}));
}

struct RoundingCase {
    const char* what;
    std::vector<double> realSteps;  // at time scale 8
    int fps;
};

TEST_F(BenchmarkTest, RatesRoundHalvesToEven) {
    // Scaled by 8, a 0.25 s frame lasts 2 s. In the second case four frames give 0.5 s and the
    // fifth 1.5 s, so 5 / 2 = 2.5 rounds to 2; in the third, 3 / 2 = 1.5 also rounds to 2.
    const RoundingCase kCases[] = {
        {"one frame over 2 s: 0.5", {0.25}, 0},
        {"five frames over 2 s: 2.5", {1.0 / 64, 1.0 / 64, 1.0 / 64, 1.0 / 64, 0.1875}, 2},
        {"three frames over 2 s: 1.5", {1.0 / 64, 1.0 / 64, 0.21875}, 2},
    };
    engine::Time::setTimeScale(8.0f);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Benchmark* meter = Benchmark::Instance();
        results_.clear();
        meter->StartBenchmark(2.0f, Record());
        for (double step : c.realSteps)
            Frame(step);
        ASSERT_EQ(results_.size(), 1u);
        EXPECT_EQ(results_[0].fps, c.fps);
        // A fresh meter per case, so the counters start at zero.
        engine::GameObject::destroy(meter->gameObject());
    }
}

TEST_F(BenchmarkTest, DelayIsWaitedOutBeforeCounting) {
    Benchmark* meter = Benchmark::Instance();
    meter->StartBenchmark(1.0f, Record(), 0.5f);
    // Without the delay the run would end after 64 frames.
    Frames(80);
    // The delay takes 32 frames and the run 64, so the end falls near frame 96, between the two
    // checks.
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(meter->fps, 0);
    Frames(20);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], (Result{64, 64, 64}));
}

TEST_F(BenchmarkTest, SecondRunContinuesTheCountersOfTheFirst) {
    Benchmark* meter = Benchmark::Instance();
    meter->StartBenchmark(0.5f, Record());
    Frames(32);
    ASSERT_EQ(results_.size(), 1u);
    // Half a second: no whole-second sample yet.
    EXPECT_EQ(results_[0], (Result{0, 1000, 0}));

    // The first run's 32 frames carry over, so this half second completes a whole one and gives a
    // sample of 64.
    meter->StartBenchmark(0.5f, Record());
    Frames(32);
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_[1], (Result{64, 64, 64}));
}

TEST_F(BenchmarkTest, SecondRunResetsMinAndMax) {
    Benchmark* meter = Benchmark::Instance();
    meter->StartBenchmark(1.0f, Record());
    Frames(64, 1.0 / 64);
    // Kept from the first run, the maximum would still read 64.
    meter->StartBenchmark(1.0f, Record());
    Frames(32, 1.0 / 32);
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_[1], (Result{32, 32, 32}));
}

TEST_F(BenchmarkTest, CallbackMayStartTheNextRun) {
    Benchmark* meter = Benchmark::Instance();
    int runs = 0;
    // The restart happens inside the finishing callback, so the meter must not switch itself off
    // after calling it.
    meter->StartBenchmark(1.0f, [&](int, int, int) {
        if (++runs == 1)
            meter->StartBenchmark(1.0f, Record());
    });
    Frames(128);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], (Result{64, 64, 64}));
}

TEST_F(BenchmarkTest, FirstToStartRegistersAndLaterOnesRemoveThemselves) {
    engine::GameObject* sceneMeter = Create("SceneMeter");
    auto* first = sceneMeter->addComponent<Benchmark>();
    engine::Ref<engine::GameObject> secondObject = Create("Second");
    secondObject->addComponent<Benchmark>();

    Frame();
    EXPECT_EQ(Benchmark::Instance(), first);
    EXPECT_FALSE(secondObject);
    // Instance returned the registered meter, so it did not make an object of its own.
    EXPECT_EQ(engine::GameObject::find("Benchmark"), nullptr);
}

TEST_F(BenchmarkTest, StartingWhileTheMadeInstanceIsRegisteredRemovesItself) {
    Benchmark* made = Benchmark::Instance();
    engine::Ref<engine::GameObject> other = Create("Other");
    other->addComponent<Benchmark>();
    Frame();
    EXPECT_FALSE(other);
    EXPECT_EQ(Benchmark::Instance(), made);
}

}  // namespace
}  // namespace Utilities::testing
