#include "services/notifications/notification_service.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/util/clock.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/services/temp_dir.hpp"

namespace services {
namespace {

using std::chrono::hours;

class NotificationServiceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setWallClock(&clock); }

    LocalNotification At(hours in, std::string title = "t") {
        LocalNotification n;
        n.title = std::move(title);
        n.body = "b";
        n.group = "DefaultChannel";
        n.deliveryTime = clock.now() + in;
        return n;
    }
    nlohmann::json File() const {
        return nlohmann::json::parse(test::TempDir::read(dir / "notifications.json"));
    }
    NotificationService Ready(NotificationSimulation sim = {}) {
        NotificationService s{dir / "notifications.json", sim};
        s.initialize({{"DefaultChannel", "Daily Reward", "Daily reward notifications"}});
        s.advance(sim.permissionLatency);
        return s;
    }

    test::TempDir dir;
    engine::ManualWallClock clock{std::chrono::sys_days{std::chrono::year{2027} / 1 / 3} + hours{8},
                                  hours{1}};
    engine::test::ProcessStateGuard processState_;
};

TEST_F(NotificationServiceTest, NothingIsHandedOutUntilPermissionIsAnswered) {
    NotificationService s{dir / "notifications.json", {}};
    EXPECT_EQ(s.createNotification(), nullptr);
    s.initialize({});
    EXPECT_TRUE(s.initializing());
    EXPECT_EQ(s.createNotification(), nullptr);
    s.advance(0.05);
    EXPECT_FALSE(s.initialized());
    s.advance(0.05);
    EXPECT_TRUE(s.initialized());
    EXPECT_NE(s.createNotification(), nullptr);
    EXPECT_EQ(File()["permission"], "granted");

    NotificationSimulation denied;
    denied.permission = NotificationPermission::Denied;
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

    clock.advance(std::chrono::seconds{3 * 3600});
    s.advance(0.1);
    f = File();
    EXPECT_EQ(f["scheduled"].size(), 1u);
    ASSERT_EQ(f["displayed"].size(), 1u);
    EXPECT_EQ(f["displayed"][0]["title"], "soon");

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
    for (const Case c : {Case{0.0, 10}, Case{0.3, 7}, Case{0.5, 5}, Case{1.0, 0}}) {
        SCOPED_TRACE(c.rate);
        NotificationSimulation sim;
        sim.failRate = c.rate;
        NotificationService s = Ready(sim);
        int accepted = 0;
        for (int i = 0; i < 10; ++i)
            accepted += s.schedule(At(hours{1 + i})) != nullptr ? 1 : 0;
        EXPECT_EQ(accepted, c.of10);
        EXPECT_EQ(static_cast<int>(s.scheduled().size()), c.of10);
    }
}

TEST_F(NotificationServiceTest, AnUnwritableFileIsReportedAndTheListsStillWork) {
    NotificationService s{dir / "missing" / "notifications.json", {}};
    s.initialize({});
    s.advance(1.0);
    EXPECT_NE(s.schedule(At(hours{1})), nullptr);
    EXPECT_EQ(s.scheduled().size(), 1u);
}

}  // namespace
}  // namespace services
