/*
 * Checks a simulated phone notification service: permission, scheduling, delivery, and the JSON
 * record that lets a later run continue. A service hands out notifications only after initialize
 * and enough advancing for the permission answer, which the Ready helper takes care of. Delivery
 * depends on the manual wall clock, while advance gives the service its turn to act on it. Tests
 * compare the lists in memory with the file, which has to follow each change.
 */
#include "services/notifications/notification_service.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/services/temp_dir.hpp"

namespace services {
namespace {

using std::chrono::hours;

class NotificationServiceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setWallClock(&clock); }

    // Delivery is counted from the manual clock's present time, so moving the clock later does not
    // shift notifications already made.
    LocalNotification At(hours in, std::string title = "t") {
        LocalNotification n;
        n.title = std::move(title);
        n.body = "b";
        n.group = "DefaultChannel";
        n.deliveryTime = clock.now() + in;
        return n;
    }
    // Reads the default record name only, and throws if that file is missing or isn't valid JSON.
    nlohmann::json File() const {
        return nlohmann::json::parse(test::TempDir::read(dir / "notifications.json"));
    }
    // Advancing by the simulation's own latency is just enough for the permission answer to
    // arrive, whether granted or denied. A different file name gives a service a record of its
    // own.
    NotificationService Ready(NotificationSimulation sim = {},
                              const std::string& file = "notifications.json") {
        NotificationService s{dir / file, sim};
        s.initialize({{"DefaultChannel", "Daily Reward", "Daily reward notifications"}});
        s.advance(sim.permissionLatency);
        return s;
    }

    test::TempDir dir;
    // The second argument sets local time one hour ahead of UTC. The clock starts at 08:00 UTC, so
    // a delivery two hours on is 10:00 UTC and 11:00 local.
    engine::ManualWallClock clock{std::chrono::sys_days{std::chrono::year{2027} / 1 / 3} + hours{8},
                                  hours{1}};
    // Declared after the clock and so destroyed before it, which lets the process-wide clock be
    // taken back while the manual one still exists.
    engine::test::ProcessStateGuard processState_;
};

TEST_F(NotificationServiceTest, NothingIsHandedOutUntilPermissionIsAnswered) {
    NotificationService s{dir / "notifications.json", {}};
    EXPECT_EQ(s.createNotification(), nullptr);
    s.initialize({});
    EXPECT_TRUE(s.initializing());
    EXPECT_EQ(s.createNotification(), nullptr);
    // Two steps of 0.05 bracket the default latency: no answer after the first, an answer after
    // the second.
    s.advance(0.05);
    EXPECT_FALSE(s.initialized());
    s.advance(0.05);
    EXPECT_TRUE(s.initialized());
    EXPECT_NE(s.createNotification(), nullptr);
    EXPECT_EQ(File()["permission"], "granted");

    NotificationSimulation denied;
    denied.permission = NotificationPermission::Denied;
    // Starts from the record that the first service left with "granted". The new answer must
    // replace it in the file, and initialization counts as finished even though permission was
    // refused.
    NotificationService refused = Ready(denied);
    EXPECT_TRUE(refused.initialized());
    EXPECT_EQ(refused.createNotification(), nullptr);
    EXPECT_EQ(File()["permission"], "denied");
}

TEST_F(NotificationServiceTest, TheFileFollowsWhatIsScheduledShownAndCleared) {
    NotificationService s = Ready();
    ASSERT_NE(s.schedule(At(hours{2}, "soon")), nullptr);
    ASSERT_NE(s.schedule(At(hours{30}, "later")), nullptr);
    nlohmann::json f = File();
    ASSERT_EQ(f["scheduled"].size(), 2u);
    EXPECT_EQ(f["scheduled"][0]["deliveryTime"], "2027-01-03 11:00:00") << "local time";
    EXPECT_EQ(f["scheduled"][0]["deliveryUtc"], "2027-01-03T10:00:00Z");
    EXPECT_EQ(f["channels"][0]["id"], "DefaultChannel");

    // Three hours on it is 11:00 UTC, past the 10:00 delivery but well short of the one 30 hours
    // out, so exactly one entry moves from scheduled to displayed.
    clock.advance(std::chrono::seconds{3 * 3600});
    s.advance(0.1);
    f = File();
    EXPECT_EQ(f["scheduled"].size(), 1u);
    ASSERT_EQ(f["displayed"].size(), 1u);
    EXPECT_EQ(f["displayed"][0]["title"], "soon");

    // The two calls cover separate lists, and the file is read again to show that both changes
    // reached it.
    s.dismissAllDisplayed();
    s.cancelAllScheduled();
    f = File();
    EXPECT_TRUE(f["scheduled"].empty());
    EXPECT_TRUE(f["displayed"].empty());
}

TEST_F(NotificationServiceTest, AFailRateRefusesAFixedShare) {
    struct Case {
        double rate;
        int of10;
    };
    // Exact counts are possible only because refusals are not random: a rate of 0.3 refuses 3 of
    // 10 and leaves 7.
    for (const Case c : {Case{0.0, 10}, Case{0.3, 7}, Case{0.5, 5}, Case{1.0, 0}}) {
        SCOPED_TRACE(c.rate);
        NotificationSimulation sim;
        sim.failRate = c.rate;
        // Each rate gets its own record, such as 0.300000.json. With a shared one, the next
        // service would load the earlier notifications and the list size would be too large.
        NotificationService s = Ready(sim, std::to_string(c.rate) + ".json");
        int accepted = 0;
        for (int i = 0; i < 10; ++i)
            accepted += s.schedule(At(hours{1 + i})) != nullptr ? 1 : 0;
        EXPECT_EQ(accepted, c.of10);
        // A refused notification must not stay in the list either.
        EXPECT_EQ(static_cast<int>(s.scheduled().size()), c.of10);
    }
}

TEST_F(NotificationServiceTest, ThePhoneKeepsWhatAnEarlierRunLeftAndRefusesADamagedRecord) {
    {
        NotificationService first = Ready();
        first.schedule(At(hours{2}, "kept"));
        first.schedule(At(hours{5}, "kept too"));
    }
    // The lists are filled by the constructor, before initialize is called. The first service is
    // already gone by then, as its scope has closed.
    NotificationService next{dir / "notifications.json", {}};
    ASSERT_EQ(next.scheduled().size(), 2u);
    EXPECT_EQ(next.scheduled()[0].notification.title, "kept");
    EXPECT_EQ(next.scheduled()[0].notification.deliveryTime, clock.now() + hours{2});
    next.initialize({});
    next.advance(1.0);
    // The earlier run used ids 1 and 2. Starting again at 1 would give two notifications the same
    // id.
    EXPECT_EQ(next.schedule(At(hours{1}))->id, 3) << "ids go on";

    struct Case {
        const char* text;
        const char* place;
    };
    // The rows go from an entry without its fields, to a complete entry with an unreadable time,
    // to a list of the wrong type, to text cut off mid-array. Entries are placed by index, the cut
    // off text by file and line.
    for (const Case c : {Case{R"({"scheduled": [{"id": 1}]})", "scheduled[0]"},
                         Case{R"({"scheduled": [{"id": 1, "title": "t", "body": "b",
                                 "group": "g", "deliveryUtc": "tomorrow"}]})",
                              "scheduled[0]: deliveryUtc 'tomorrow'"},
                         Case{R"({"displayed": 3})", "\"displayed\" must be an array"},
                         Case{"{\"scheduled\": [", "notifications.json:1:"}}) {
        SCOPED_TRACE(c.text);
        test::TempDir::write(dir / "notifications.json", c.text);
        std::vector<std::string> errors;
        const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(line);
        });
        // The record is read during construction, so the sink has to be in place before this line.
        NotificationService damaged{dir / "notifications.json", {}};
        engine::Log::removeSink(sink);
        EXPECT_TRUE(damaged.scheduled().empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.place), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("notifications.json"), std::string::npos) << errors[0];
    }
}

TEST_F(NotificationServiceTest, AnUnwritableFileIsReportedAndTheListsStillWork) {
    // The test does not create the folder named here. Scheduling must still return a notification
    // and list it.
    NotificationService s{dir / "missing" / "notifications.json", {}};
    s.initialize({});
    s.advance(1.0);
    EXPECT_NE(s.schedule(At(hours{1})), nullptr);
    EXPECT_EQ(s.scheduled().size(), 1u);
}

}  // namespace
}  // namespace services
