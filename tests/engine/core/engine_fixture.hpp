#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "tests/engine/core/log_capture.hpp"
#include "tests/engine/process_state_guard.hpp"

namespace engine::test {

// A running Application on a hand-driven clock, with the log captured. The process-wide state
// is reset before the app is made and after it is gone; fixtures of the layers above pass
// their layer's reset, which includes this one.
class EngineFixture : public ::testing::Test {
private:
    ProcessStateGuard processState_;

public:
    // A twentieth of a physics step: tests that run a few frames see no step unless they ask.
    static constexpr double kFrame = 0.001;

    explicit EngineFixture(ProcessStateGuard::Reset reset = &resetProcessState)
        : processState_(reset) {
        Log::setStderr(false);
    }

    void frame(double seconds = kFrame) {
        clock.advance(seconds);
        app.tick();
    }
    void frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i)
            frame(seconds);
    }

    // Declared before the app: shutdown still writes to both.
    ManualFrameClock clock;
    LogCapture logs;
    std::vector<std::string> trace;
    Application app{Application::Options{.clock = &clock, .settings = nullptr}};
};

}  // namespace engine::test
