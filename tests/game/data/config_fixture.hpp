#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings/settings.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "game/data/config.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/game/game_process_state.hpp"

namespace game::testing {

// A fresh in-memory store, a hand-set clock whose local time is UTC+2 (so mixing up local and
// UTC dates shows), Config's run-time flags back at their start values, and captured errors.
class ConfigFixture : public ::testing::Test {
protected:
    using TimePoint = std::chrono::system_clock::time_point;
    static constexpr std::chrono::hours kUtcOffset{2};

    void SetUp() override {
        engine::Settings::use(store_.get());
        engine::setWallClock(&clock_);
        sink_ = engine::Log::addSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) {
                errors_.emplace_back(line);
            }
        });
    }

    void TearDown() override {
        engine::Log::removeSink(sink_);
        engine::Settings::use(nullptr);
    }

    static TimePoint Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
        using namespace std::chrono;
        return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
    }
    // The UTC moment at which the test clock shows this local time.
    static TimePoint Local(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
        return Utc(y, mo, d, h, mi, s) - kUtcOffset;
    }

    std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::openInMemory();
    engine::ManualWallClock clock_{Utc(2024, 5, 10, 12), kUtcOffset};
    std::vector<std::string> errors_;
    int sink_ = 0;

private:
    // Last: the clock is taken back before it goes.
    engine::test::ProcessStateGuard processState_{&test::resetProcessState};
};

}  // namespace game::testing
