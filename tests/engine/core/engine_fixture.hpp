#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "tests/engine/core/log_capture.hpp"

namespace engine::test {

// A running Application on a hand-driven clock, with the log captured.
class EngineFixture : public ::testing::Test {
public:
    // A twentieth of a physics step: tests that run a few frames see no step unless they ask.
    static constexpr double kFrame = 0.001;

    EngineFixture() { Log::setStderr(false); }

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
