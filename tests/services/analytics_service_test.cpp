/*
 * Checks the event log and the dependency check of the analytics service, and the names of the
 * dependency states. Events go straight to a file with one JSON object per line, which the tests
 * read back and compare. The dependency check has two stages: advancing the service finishes its
 * task, and draining the main thread queue then runs the continuations. A manual wall clock is
 * installed for the whole process during each fixture test, so the written times are exact.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/main_thread_queue.hpp"
#include "engine/util/clock.hpp"
#include "services/analytics/analytics_service.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/services/temp_dir.hpp"

namespace services {
namespace {

// Reads the file anew on each call and parses every line by itself, so a broken or blank line
// throws and fails the test. The line break at the end adds no extra entry.
std::vector<nlohmann::json> Lines(const std::filesystem::path& p) {
    std::vector<nlohmann::json> out;
    std::istringstream in(test::TempDir::read(p));
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

// Member order matters: the service is built from the folder's path and the queue, so both are
// declared before it and outlive it.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setWallClock(&clock); }

    test::TempDir dir;
    // The quarter second shows up as .250Z in the expected event time, so a time cut to whole
    // seconds would fail.
    engine::ManualWallClock clock{std::chrono::sys_days{std::chrono::year{2024} / 5 / 10} +
                                  std::chrono::hours{12} + std::chrono::milliseconds{250}};
    engine::MainThreadQueue queue;
    AnalyticsService service{dir / "analytics.jsonl", AnalyticsSimulation{}, queue};
    // Last: the clock is taken back before the members it points at go.
    engine::test::ProcessStateGuard processState_;
};

TEST_F(AnalyticsServiceTest, EventsAreJsonLinesWrittenAsTheyCome) {
    service.setAnalyticsCollectionEnabled(true);
    service.logEvent("Lv_1_S");
    // Flushed at once: the file already holds the line.
    ASSERT_EQ(Lines(dir / "analytics.jsonl").size(), 1u);
    service.logEvent("Ads_Inter", "CurentLevel", std::int64_t{7});
    // The value 1 << 40 is 1099511627776, which doesn't fit in 32 bits, so narrowing on the way to
    // the file would be noticed.
    service.logEvent("Ads_Reward", {{"CurentLevel", std::int64_t{1} << 40},
                                    {"RewardFor", std::string("SkipLevel")}});
    // The quote inside the value must be escaped in the file, or parsing the line back would
    // throw.
    service.logEvent("x y/z", "txt", std::string_view("a\"b"));

    const auto lines = Lines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    // The whole object is compared, so an extra or missing field fails, and params must be present
    // even when the event has none.
    EXPECT_EQ(lines[0],
              nlohmann::json::parse(
                  R"({"time": "2024-05-10T12:00:00.250Z", "name": "Lv_1_S", "params": {}})"));
    EXPECT_EQ(lines[1]["params"], nlohmann::json::parse(R"({"CurentLevel": 7})"));
    EXPECT_EQ(lines[2]["params"]["CurentLevel"], std::int64_t{1} << 40);
    EXPECT_EQ(lines[2]["params"]["RewardFor"], "SkipLevel");
    EXPECT_EQ(lines[3]["name"], "x y/z") << "names pass through unchanged";
    EXPECT_EQ(lines[3]["params"]["txt"], "a\"b");
}

TEST_F(AnalyticsServiceTest, EventsWhileCollectionIsOffAreDropped) {
    // Nothing has switched collection on yet, so a new service starts with it off. The event must
    // not be held back and written later either, as only "kept" may appear.
    service.logEvent("early");
    service.setAnalyticsCollectionEnabled(true);
    service.logEvent("kept");
    service.setAnalyticsCollectionEnabled(false);
    service.logEvent("late");
    const auto lines = Lines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "kept");
}

TEST_F(AnalyticsServiceTest, DependencyCheckAnswersAfterItsLatencyOnTheMainLoop) {
    service.simulation().dependencies = DependencyStatus::UnavailableMissing;
    auto task = service.checkAndFixDependenciesAsync();
    std::vector<DependencyStatus> seen;
    task.thenOnMain([&](const Task<DependencyStatus>& t) { seen.push_back(t.result()); });
    // Pending after 0.1 and complete after 0.2 puts the default latency above 0.1 and at most 0.2
    // seconds.
    service.advance(0.1);
    EXPECT_TRUE(task.isPending());
    service.advance(0.1);
    EXPECT_TRUE(task.isCompleted());
    EXPECT_TRUE(seen.empty()) << "continuations wait for the main loop";
    queue.drain();
    // Comparing the whole vector also proves that the continuation ran exactly once.
    EXPECT_EQ(seen, std::vector<DependencyStatus>{DependencyStatus::UnavailableMissing});
}

TEST(DependencyStatusTest, NamesReadBack) {
    struct Case {
        const char* text;
        bool ok;
        DependencyStatus status;
    };
    // Case is ignored, and the Unavailable prefix may be left out: both "updaterequired" and
    // "UnavailableUpdateRequired" are accepted. The status of the two refused rows is a filler
    // that is not compared.
    const Case cases[] = {
        {"available", true, DependencyStatus::Available},
        {"Available", true, DependencyStatus::Available},
        {"missing", true, DependencyStatus::UnavailableMissing},
        {"UnavailableUpdateRequired", true, DependencyStatus::UnavailableUpdateRequired},
        {"updaterequired", true, DependencyStatus::UnavailableUpdateRequired},
        {"", false, DependencyStatus::Available},
        {"broken", false, DependencyStatus::Available},
    };
    for (const Case& c : cases) {
        DependencyStatus s = DependencyStatus::Available;
        EXPECT_EQ(parseDependencyStatus(c.text, s), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(s, c.status) << c.text;
            DependencyStatus back{};
            // Whatever name a state is given must be accepted by the parser and lead back to the
            // same state.
            EXPECT_TRUE(parseDependencyStatus(dependencyStatusName(s), back));
            EXPECT_EQ(back, s);
        }
    }
}

}  // namespace
}  // namespace services
