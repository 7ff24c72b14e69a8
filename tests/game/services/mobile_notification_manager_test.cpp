/*
 * Checks which reminders the notification manager leaves scheduled when the player goes away and
 * that coming back clears them. A test sets the clock, signals a pause or focus change through
 * app, runs Step, and then reads the simulated service's scheduled and displayed lists or its JSON
 * file. Two clocks are in play: ChangingClock gives the wall time from which deliveries are worked
 * out and moves only when a test sets it, while the service's own clock is advanced in quarter
 * seconds. A manager keeps a pointer to its service, so the service must outlive it.
 */
#include "game/services/mobile_notification_manager.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "services/notifications/notification_service.hpp"
#include "tests/game/services/services_fixture.hpp"

namespace game::testing {
namespace {

using Core::Scripts::Mobile_Notification::MobileNotificationManager;
using std::chrono::hours;
using std::chrono::seconds;
using std::chrono::sys_days;
using TimePoint = std::chrono::system_clock::time_point;

// Local time is UTC plus one offset before a change of clock and another from it on.
class ChangingClock final : public engine::WallClock {
public:
    TimePoint now() override { return now_; }
    std::tm toLocal(TimePoint t) override {
        // The offset is added first and the sum then read as UTC, so the result does not depend on
        // the time zone of the machine running the tests.
        const std::time_t tt = std::chrono::system_clock::to_time_t(t + OffsetAt(t));
        std::tm local{};
        gmtime_r(&tt, &local);
        return local;
    }
    TimePoint fromLocal(std::tm local) override {
        local.tm_isdst = 0;
        // Reads the local fields as if they were UTC; the right offset is taken off below. timegm
        // also carries over out-of-range fields, so a day past the end of a month lands in the
        // next.
        const TimePoint asUtc = std::chrono::system_clock::from_time_t(timegm(&local));
        const TimePoint before = asUtc - before_;
        // Tries the old offset first and keeps it if the result lies before the change. With 1
        // hour before, 2 after and a change on 28 March at 01:00 UTC, local 09:00 that day gives
        // 08:00 UTC, which is past the change, so the answer is 07:00 UTC. A local time that
        // occurs twice when clocks go back resolves to the earlier one.
        return before < change_ ? before : asUtc - after_;
    }
    // The instant of the change itself already has the new offset, matching the strict comparison
    // in fromLocal.
    seconds OffsetAt(TimePoint t) const { return t < change_ ? before_ : after_; }

    TimePoint now_;
    // The maximum stands for no change, so before_ holds throughout.
    TimePoint change_ = TimePoint::max();
    seconds before_{0}, after_{0};
};

TimePoint Utc(int y, unsigned mo, unsigned d, int h, int mi = 0, int s = 0) {
    return sys_days{std::chrono::year{y} / mo / d} + hours{h} + std::chrono::minutes{mi} +
           seconds{s};
}

class MobileNotificationManagerTest : public ServicesFixture {
protected:
    MobileNotificationManagerTest() {
        // The engine holds a pointer to a member of this fixture, so the destructor must hand the
        // base fixture's clock back before that member goes.
        engine::setWallClock(&changing);
        changing.now_ = wall.now();
    }
    ~MobileNotificationManagerTest() override {
        // The quit pass runs here, while the service and the clock still exist.
        app.shutdown();
        engine::setWallClock(&wall);
    }

    MobileNotificationManager* Make(services::NotificationService& target) {
        auto* m =
            engine::GameObject::create("Notifications")->addComponent<MobileNotificationManager>();
        // Set before the first frame, so the channel set-up and the permission request below reach
        // this target.
        m->_manager = &target;
        m->hourNotification = {{9.0f, 0.0f}, {20.0f, 0.0f}};
        // Channels set up, permission answered.
        for (int i = 0; i < 2; ++i) {
            target.advance(0.25);
            Frame();
        }
        return m;
    }
    // A frame in which the notification service's clock moves too.
    void Step() {
        service.advance(0.25);
        Frame();
    }
    // (day of month, "HH:MM" on the local clock) of each daily reminder scheduled.
    std::vector<std::pair<int, std::string>> Daily(const services::NotificationService& s) {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& p : s.scheduled()) {
            // The free spin reminder has a group of its own and is counted by SpinReminders.
            if (p.notification.group != "DefaultChannel")
                continue;
            // Converted at the delivery time, not at the current time, so a reminder past the
            // change is shown with the offset valid on that day.
            const std::tm t = changing.toLocal(p.notification.deliveryTime);
            // Five characters and the terminating null.
            char hm[6];
            std::snprintf(hm, sizeof hm, "%02d:%02d", t.tm_hour, t.tm_min);
            out.emplace_back(t.tm_mday, hm);
        }
        return out;
    }
    static int SpinReminders(const services::NotificationService& s) {
        int n = 0;
        for (const auto& p : s.scheduled())
            n += p.notification.group == "SpinFree" ? 1 : 0;
        return n;
    }

    ChangingClock changing;
    services::NotificationService service{dir / "notifications.json", {}};
};

// Reminders must be planned by local calendar day. Adding 24 hours at a time instead would turn
// 09:00 into 10:00 after the forward change and 08:00 after the backward one.
TEST_F(MobileNotificationManagerTest, DailyRemindersKeepTheirLocalTimeAcrossAChangeOfClock) {
    struct Case {
        const char* name;
        TimePoint leave;  // UTC
        TimePoint change;
        int before, after;  // hours ahead of UTC
        std::vector<std::pair<int, std::string>> expected;
    };
    // 09:00 and 20:00 on each of those days of the month, after what today still has.
    auto days = [](std::vector<int> mdays, std::vector<std::pair<int, std::string>> today = {}) {
        for (int d : mdays) {
            today.emplace_back(d, "09:00");
            today.emplace_back(d, "20:00");
        }
        return today;
    };
    const Case cases[] = {
        // Left at 21:30 local: nothing more today, then six days.
        {"forward within the week", Utc(2027, 3, 25, 20, 30), Utc(2027, 3, 28, 1), 1, 2,
         days({26, 27, 28, 29, 30, 31})},
        {"back within the week", Utc(2027, 10, 28, 19, 30), Utc(2027, 10, 31, 1), 2, 1,
         days({29, 30, 31, 1, 2, 3})},
        {"no change", Utc(2027, 6, 10, 21, 30), TimePoint::max(), 0, 0,
         days({11, 12, 13, 14, 15, 16})},
        // At 09:00:00 sharp that time has come: today keeps only 20:00.
        {"leaving on the hour", Utc(2027, 6, 10, 9), TimePoint::max(), 0, 0,
         days({11, 12, 13, 14, 15, 16}, {{10, "20:00"}})},
    };
    // One manager serves all the cases. The clock is set before each pause because the deliveries
    // are computed on leaving, and each return must empty the list or the next case would count
    // old reminders.
    MobileNotificationManager* m = Make(service);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changing.now_ = c.leave;
        changing.change_ = c.change;
        changing.before_ = hours{c.before};
        changing.after_ = hours{c.after};
        app.notifyPause(true);
        Step();
        EXPECT_EQ(Daily(service), c.expected);
        EXPECT_EQ(SpinReminders(service), 1);
        app.notifyPause(false);
        Step();
        EXPECT_TRUE(service.scheduled().empty());
    }
    (void)m;
}

// A free spin comes 8 hours after the last, so one taken 3 hours ago leaves 5 to wait. Once it is
// due, including at exactly 8 hours, the reminder comes 2 hours after leaving instead of at once.
TEST_F(MobileNotificationManagerTest, TheFreeSpinReminderComesWithTheNextFreeSpin) {
    struct Case {
        const char* name;
        std::int64_t lastSpinAgo;  // seconds; -1 for never
        std::int64_t wait;
    };
    const Case cases[] = {
        {"spun 3 hours ago", 3 * 3600, 5 * 3600},
        {"spun just now", 0, 8 * 3600},
        {"a free spin is due", 10 * 3600, 2 * 3600},
        {"due to the second", 8 * 3600, 2 * 3600},
        {"never spun", -1, 2 * 3600},
    };
    MobileNotificationManager* m = Make(service);
    (void)m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stored time of 0 stands for never having spun.
        Config::lastSpinFree = c.lastSpinAgo < 0 ? 0 : Config::GetTimeStamp() - c.lastSpinAgo;
        EXPECT_EQ(MobileNotificationManager::FreeSpinWait(), c.wait);
        app.notifyPause(true);
        Step();
        ASSERT_EQ(SpinReminders(service), 1);
        // The free spin is the last reminder of a pass; the title check below would fail on a
        // daily one.
        const auto& spin = service.scheduled().back().notification;
        // Exact to the second because Step advances the service and leaves changing.now_ where it
        // is.
        EXPECT_EQ(spin.deliveryTime - changing.now(), seconds{c.wait});
        EXPECT_EQ(spin.title, "🔥🔥Free Spin Available!🔥🔥");
        EXPECT_EQ(spin.smallIcon, "icon_small");
        EXPECT_EQ(spin.largeIcon, "truck");
        app.notifyPause(false);
        Step();
    }
}

TEST_F(MobileNotificationManagerTest, EachReturnClearsAndEachLeavingSchedulesAFreshPass) {
    changing.now_ = Utc(2027, 6, 10, 21, 30);
    MobileNotificationManager* m = Make(service);
    // Losing focus and pausing both signal the same departure, yet the total must be one pass: six
    // days with two reminders each and the free spin, 13 in all.
    app.notifyFocus(false);
    app.notifyPause(true);
    Step();
    ASSERT_EQ(service.scheduled().size(), 13u);
    const int firstId = service.scheduled().front().id;
    // The state is also read back from disk, since the list in memory alone would not show that it
    // was saved.
    const auto file =
        nlohmann::json::parse(services::test::TempDir::read(dir / "notifications.json"));
    EXPECT_EQ(file["scheduled"].size(), 13u);
    EXPECT_EQ(file["permission"], "granted");
    EXPECT_EQ(file["channels"][1]["name"], "Free Spin");

    app.notifyPause(false);
    app.notifyFocus(true);
    Step();
    EXPECT_TRUE(service.scheduled().empty());
    app.notifyPause(true);
    Step();
    ASSERT_EQ(service.scheduled().size(), 13u);
    // A pass of 13 takes at least the ids firstId to firstId + 12, so a larger first id proves
    // that new reminders were made.
    EXPECT_GT(service.scheduled().front().id, firstId + 12) << "a new set, not the old one";

    // A reminder whose time came while away is shown, and returning dismisses it.
    changing.now_ += hours{12};
    Step();
    EXPECT_EQ(service.displayed().size(), 2u);  // the free spin and 09:00
    app.notifyPause(false);
    app.notifyFocus(true);
    Step();
    EXPECT_TRUE(service.displayed().empty());

    // Quitting at 09:30 leaves exactly one pass: today's 20:00, six more days, the free spin.
    app.shutdown();
    EXPECT_EQ(service.scheduled().size(), 14u);
    (void)m;
}

TEST_F(MobileNotificationManagerTest, WhatALeavingSchedulesWhenThingsAreMissingOrRefused) {
    struct Case {
        const char* name;
        services::NotificationSimulation sim;
        int dayLoop;
        bool contents;
        std::size_t scheduled;
    };
    services::NotificationSimulation denied;
    denied.permission = services::NotificationPermission::Denied;
    services::NotificationSimulation flaky;
    flaky.failRate = 0.5;
    // With failRate 0.5 the refusals alternate, starting with an accepted one: of 13 attempts the
    // odd ones, 1 to 13, get through, which makes 7.
    const Case cases[] = {
        {"permission denied", denied, 7, true, 0},
        {"every second one refused", flaky, 7, true, 7},
        {"no texts: only the free spin", {}, 7, false, 1},
        {"no days: only the free spin", {}, 0, true, 1},
    };
    changing.now_ = Utc(2027, 6, 10, 21, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A service and a file per case, so neither permission nor reminders carry over.
        services::NotificationService s{dir / (std::string(c.name) + ".json"), c.sim};
        MobileNotificationManager* m = Make(s);
        m->dayLoop = c.dayLoop;
        if (!c.contents)
            m->notificationContents.clear();
        // Called directly instead of through a pause, after dayLoop and the texts have been
        // changed.
        m->RegisterNotification();
        EXPECT_EQ(s.scheduled().size(), c.scheduled);
        // The manager must be gone before s leaves scope at the end of this pass, since _manager
        // points to it.
        engine::GameObject::destroy(m->gameObject());
        Step();
        // Lets the next case's manager become the instance.
        MobileNotificationManager::ResetInstanceForTests();
    }
}

}  // namespace
}  // namespace game::testing
