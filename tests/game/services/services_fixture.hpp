#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "game/data/config.hpp"
#include "game/services/ad_overlay.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/analytics_manager.hpp"
#include "game/services/service_hub.hpp"
#include "game/utilities/common/game_state.hpp"
#include "game/views/toast.hpp"
#include "services/ads/ad_network.hpp"
#include "services/analytics/analytics_service.hpp"
#include "services/analytics/remote_config.hpp"
#include "tests/engine/core/log_capture.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/game/game_process_state.hpp"
#include "tests/services/temp_dir.hpp"

namespace game::testing {

// No start-up delay and a load delay of 1 s: the 1.5 s that StartAds runs cover both.
inline services::AdsSimulation TestSimulation() {
    services::AdsSimulation s;
    s.initLatency = 0.0;
    s.loadLatency = 1.0;
    s.adSeconds = 5.0;
    s.autoCloseAfter = 0.5;
    s.deterministic = true;
    s.eventThread = true;
    s.rewardAmount = 1;
    s.rewardType = "Reward";
    return s;
}

// A running app on hand-driven clocks with the simulated services installed in ServiceHub.
// The wall clock stands at a whole multiple of 16 s after the time-stamp epoch, where a 32-bit
// float of the time stamp is exact but its neighbours are 16 s apart.
class ServicesFixture : public ::testing::Test {
protected:
    // 176,000,000 lies between 2^27 and 2^28, where the 24-bit significand of a float leaves steps
    // of 16.
    static constexpr std::int64_t kNow = 16LL * 11'000'000;  // mid-2026

    ServicesFixture() {
        engine::Log::setStderr(false);
        engine::setWallClock(&wall);
        adsConfig.interstitialUnitId = "test/interstitial";
        adsConfig.rewardedUnitId = "test/rewarded";
        adsConfig.bannerUnitId = "test/banner";
        adsConfig.testDeviceIds = {"SIM", "device-1"};
        ServiceHub::set({&net, &adsConfig, &analytics, &remote});
    }
    ~ServicesFixture() override { app.shutdown(); }

    static std::chrono::system_clock::time_point At(std::int64_t stamp) {
        using namespace std::chrono;
        return sys_days{year{2021} / January / 1} + seconds{stamp};
    }

    // One frame: the services' clocks move, their events are delivered, then the app ticks.
    void Frame(double seconds = 0.25) {
        clock.advance(seconds);
        // Advancing by zero leaves the calendar where it is, so pacing rules see time pass only
        // through Wait.
        wall.advance(std::chrono::seconds{0});
        net.advance(seconds);
        analytics.advance(seconds);
        remote.advance(seconds);
        // Ad events come from another thread. They must have arrived before the tick, or the frame
        // that sees them would depend on thread scheduling.
        net.waitForEvents();
        app.tick();
    }
    void Run(double seconds, double step = 0.25) {
        // Ten steps of 0.1 add up to slightly less than 1.0 in a double; the 1e-9 keeps Run(1.0,
        // 0.1) from making an eleventh frame. A length that is no multiple of the step is rounded
        // up: Run(0.3) makes two frames of 0.25.
        for (double t = 0; t < seconds - 1e-9; t += step)
            Frame(step);
    }
    // Moves the calendar clock only (pacing reads it).
    void Wait(std::int64_t seconds) { wall.advance(std::chrono::seconds{seconds}); }

    AdsManager* StartAds() {
        engine::GameObject* o = engine::GameObject::create("AdsManager");
        AdsManager* m = o->addComponent<AdsManager>();
        Run(1.5);  // initialised, every ad loaded
        return m;
    }
    AnalyticsManager* StartAnalytics() {
        engine::GameObject* o = engine::GameObject::create("AnalyticsManager");
        AnalyticsManager* m = o->addComponent<AnalyticsManager>();
        Run(0.5);
        return m;
    }

    // The file is read anew on each call, one JSON value per line. parse throws on a broken or
    // empty line, which fails the test.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> out;
        std::istringstream in(services::test::TempDir::read(dir / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (const auto& e : Events())
            out.push_back(e["name"].get<std::string>());
        return out;
    }

    engine::test::LogCapture logs;
    engine::ManualWallClock wall{At(kNow)};
    engine::ManualFrameClock clock;
    engine::Application app{engine::Application::Options{&clock, nullptr}};
    services::test::TempDir dir;
    services::AdsConfig adsConfig;
    services::AdNetwork net{TestSimulation(), {{"Alpha", true}, {"Beta", false}}, app.mainThread()};
    services::AnalyticsService analytics{dir / "analytics.jsonl",
                                         services::AnalyticsSimulation{0.0}, app.mainThread()};
    services::RemoteConfig remote{dir / "remote_config.json",
                                  services::RemoteConfigSimulation{0.25}, app.mainThread()};

private:
    // Last: the hub, the clocks and the flags are put back once the app has shut down and
    // before the services they point at go.
    engine::test::ProcessStateGuard processState_{&test::resetProcessState};
};

}  // namespace game::testing
