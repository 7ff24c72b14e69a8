/*
 * Checks the simulated remote config: fetching from a JSON file, activating what was fetched,
 * defaults, and how single values are read. A fetch only stages values; activation makes them
 * visible, and fetchAndActivateAsync does both. The calls return tasks that finish when the config
 * is advanced by its latency, 0.5 in these tests, and continuations then wait for the main thread
 * queue to be drained. Wall clock time stands still meanwhile, so fetch times can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/main_thread_queue.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "services/analytics/config_value.hpp"
#include "services/analytics/remote_config.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/services/temp_dir.hpp"

namespace services {
namespace {

using namespace std::chrono;

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setWallClock(&clock);
        engine::Log::setStderr(false);
    }
    // Replaces the whole file, which stands for what is published. The next fetch picks it up;
    // values already active don't change by this alone.
    void Values(const std::string& json) { test::TempDir::write(dir / "remote_config.json", json); }

    test::TempDir dir;
    engine::ManualWallClock clock{sys_days{year{2024} / 5 / 10}};
    engine::MainThreadQueue queue;
    RemoteConfig rc{dir / "remote_config.json", RemoteConfigSimulation{0.5}, queue};
    // Last: the clock is taken back before the members it points at go.
    engine::test::ProcessStateGuard processState_;
};

TEST_F(RemoteConfigTest, FetchOutcomesSetTaskAndLastFetchStatus) {
    // One row ties a simulated outcome to three results that need not agree: the task's state, the
    // last fetch status and the failure reason.
    struct Case {
        FetchOutcome outcome;
        bool writeFile;
        TaskStatus task;
        LastFetchStatus status;
        FetchFailureReason reason;
    };
    // Two rows are easy to misread. A cancelled fetch counts as a failure but gives no reason, and
    // the Pending outcome completes its task while the status stays Pending.
    const Case cases[] = {
        {FetchOutcome::Success, true, TaskStatus::Completed, LastFetchStatus::Success,
         FetchFailureReason::Unspecified},
        // No file: nothing published, an empty fetch.
        {FetchOutcome::Success, false, TaskStatus::Completed, LastFetchStatus::Success,
         FetchFailureReason::Unspecified},
        {FetchOutcome::Throttled, true, TaskStatus::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Throttled},
        {FetchOutcome::Error, true, TaskStatus::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Error},
        {FetchOutcome::Faulted, true, TaskStatus::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Error},
        {FetchOutcome::Cancelled, true, TaskStatus::Cancelled, LastFetchStatus::Failure,
         FetchFailureReason::Unspecified},
        {FetchOutcome::Pending, true, TaskStatus::Completed, LastFetchStatus::Pending,
         FetchFailureReason::Unspecified},
    };
    for (const Case& c : cases) {
        test::TempDir::write(dir / "remote_config.json", c.writeFile ? "{\"A\": 1}" : "");
        // The row before left a file behind, and an empty file is not valid JSON, so the file has
        // to be gone altogether to count as nothing published.
        if (!c.writeFile)
            std::filesystem::remove(dir / "remote_config.json");
        // A new config for each row keeps the status and reason of one outcome from leaking into
        // the next.
        RemoteConfig r{dir / "remote_config.json", {0.5, c.outcome, 60.0}, queue};
        auto task = r.fetchAsync();
        // Every outcome starts as Pending, so the status checked after advancing was set by the
        // finished fetch.
        EXPECT_EQ(r.info().lastFetchStatus, LastFetchStatus::Pending);
        r.advance(0.5);
        const std::string label = fetchOutcomeName(c.outcome);
        EXPECT_EQ(task.status(), c.task) << label;
        EXPECT_EQ(r.info().lastFetchStatus, c.status) << label;
        EXPECT_EQ(r.info().lastFetchFailureReason, c.reason) << label;
        if (c.outcome == FetchOutcome::Throttled) {
            // Advancing the config doesn't move the wall clock, so the end time is exactly the 60
            // seconds from the simulation after the present time.
            EXPECT_EQ(r.info().throttledEndTime, clock.now() + seconds{60});
        }
    }
}

TEST_F(RemoteConfigTest, FetchedValuesWaitForActivation) {
    Values(R"({"COIN_ITEM": 70, "SHOW_SPIN_LEVELS": "5|12", "FLAG": true, "RATE": 1.5})");
    rc.fetchAsync();
    rc.advance(0.5);
    EXPECT_TRUE(rc.allValues().empty());
    // The fetch time is set by the fetch itself, while no value is visible yet.
    EXPECT_EQ(rc.info().fetchTime, clock.now());
    auto activated = rc.activateAsync();
    // Activation is a task of its own and takes a second step of latency.
    rc.advance(0.5);
    ASSERT_TRUE(activated.isCompleted());
    EXPECT_TRUE(activated.result());
    const auto all = rc.allValues();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.at("COIN_ITEM").tryInt64(), 70);
    EXPECT_EQ(all.at("SHOW_SPIN_LEVELS").text(), "5|12");
    EXPECT_EQ(all.at("FLAG").text(), "true");
    EXPECT_EQ(all.at("COIN_ITEM").source(), ConfigValue::Source::Remote);
}

TEST_F(RemoteConfigTest, FetchAndActivateAppliesInOneGo) {
    Values(R"({"A": "x"})");
    auto task = rc.fetchAndActivateAsync();
    // A single step is enough here, where fetching and activating separately took two.
    rc.advance(0.5);
    ASSERT_TRUE(task.isCompleted());
    EXPECT_TRUE(task.result());
    EXPECT_EQ(rc.getValue("A").text(), "x");
    // An unknown key gives a value with empty text instead of an error.
    EXPECT_TRUE(rc.getValue("missing").text().empty());
}

TEST_F(RemoteConfigTest, ADamagedFileFailsTheFetchNamingFileAndPlace) {
    // Holds 200000 opening and as many closing brackets. The first 200000 characters are therefore
    // openings alone, which the last row uses for nesting that is never closed.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    struct Case {
        std::string text;
        const char* place;
    };
    const Case cases[] = {
        {"{\"A\": 1,\n \"B\": }", "remote_config.json:2:"},
        {"[1, 2]", "top level"},
        {"{\"A\": 1,\n \"B\": " + deep + "}", "remote_config.json:2:262: nested deeper than 256"},
        {"{\"A\": " + deep.substr(0, 200000) + "}", "remote_config.json:1:262: nested deeper"},
    };
    for (const Case& c : cases) {
        Values(c.text);
        auto task = rc.fetchAsync();
        rc.advance(0.5);
        ASSERT_TRUE(task.isFaulted()) << c.text.substr(0, 80);
        EXPECT_NE(task.error().find(c.place), std::string::npos) << task.error();
        // The deep inputs run to hundreds of thousands of characters, so the error must not quote
        // the text it rejects.
        EXPECT_LT(task.error().size(), 300u) << task.error().substr(0, 300);
        EXPECT_EQ(rc.info().lastFetchFailureReason, FetchFailureReason::Error);
    }
    // A folder where the file belongs is no "nothing published".
    std::filesystem::remove(dir / "remote_config.json");
    // The regular file is removed first because a folder can't be created under a name that a file
    // holds.
    std::filesystem::create_directories(dir / "remote_config.json");
    auto task = rc.fetchAsync();
    rc.advance(0.5);
    ASSERT_TRUE(task.isFaulted());
    EXPECT_NE(task.error().find("remote_config.json"), std::string::npos) << task.error();
}

TEST_F(RemoteConfigTest, WithoutAFileTheFetchBringsNoValues) {
    auto first = rc.fetchAndActivateAsync();
    rc.advance(0.5);
    ASSERT_TRUE(first.isCompleted());
    // The task completes but reports false, as no value changed. The fetch time is still set, so
    // an empty fetch counts as a fetch.
    EXPECT_FALSE(first.result()) << "nothing changed";
    EXPECT_TRUE(rc.allValues().empty());
    EXPECT_EQ(rc.info().fetchTime, clock.now());
    // Values published later must come through on the same object, so the earlier empty result may
    // not stick.
    Values(R"({"A": 1})");
    auto second = rc.fetchAndActivateAsync();
    rc.advance(0.5);
    ASSERT_TRUE(second.isCompleted());
    EXPECT_TRUE(second.result());
    EXPECT_EQ(rc.getValue("A").text(), "1");
}

TEST_F(RemoteConfigTest, ContinuationsNeverRunInline) {
    auto defaults = rc.setDefaultsAsync({{"K", "9"}});
    int ran = 0;
    // Registered while the task is still pending; the one below is added after it has completed.
    // Both must wait in the queue, and both use a local counter by reference, so the queue is
    // drained before the test ends.
    defaults.thenOnMain([&](const Task<>&) { ++ran; });
    rc.advance(0.5);
    ASSERT_TRUE(defaults.isCompleted());
    // Added after completion: still queued, not run here.
    defaults.thenOnMain([&](const Task<>&) { ++ran; });
    EXPECT_EQ(ran, 0);
    queue.drain();
    EXPECT_EQ(ran, 2);
    // No fetch took place, so the value must be marked as a default rather than as remote.
    EXPECT_EQ(rc.getValue("K").source(), ConfigValue::Source::Default);
}

TEST(ConfigValueTest, ReadingsOfText) {
    struct Case {
        nlohmann::json value;
        const char* text;
        std::optional<std::int64_t> whole;
    };
    // A number is read only if the entire text is a whole number in range. "12abc" and " 7" are
    // refused although a lenient conversion would accept them, and the 20 digits of the last row
    // exceed the 64-bit maximum of 9223372036854775807. A JSON null becomes empty text, and true
    // is text without a number.
    const Case cases[] = {
        {70, "70", 70},
        {"70", "70", 70},
        {-3, "-3", -3},
        {std::int64_t{1} << 40, "1099511627776", std::int64_t{1} << 40},
        {70.5, "70.5", std::nullopt},
        {"", "", std::nullopt},
        {"12abc", "12abc", std::nullopt},
        {" 7", " 7", std::nullopt},
        {"5|12", "5|12", std::nullopt},
        {true, "true", std::nullopt},
        {nullptr, "", std::nullopt},
        {"99999999999999999999", "99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        const ConfigValue v = ConfigValue::fromJson(c.value, ConfigValue::Source::Remote);
        EXPECT_EQ(v.text(), c.text) << c.value.dump();
        // Compares optionals, so an empty result matches only an expected nullopt and can't pass
        // for zero.
        EXPECT_EQ(v.tryInt64(), c.whole) << c.value.dump();
    }
}

}  // namespace
}  // namespace services
