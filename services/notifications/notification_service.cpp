/*
 * Plays the phone's notification centre: it keeps a scheduled and a displayed list, moves entries
 * across when their delivery time comes, and mirrors the state in one JSON file. The constructor
 * reads both lists back, so they outlive a run. initialize() starts a delayed permission answer,
 * and createNotification() gives nothing until that answer is in and granted. Two clocks are at
 * work: the permission delay follows the seconds passed to advance(), delivery follows the wall
 * clock.
 */
#include "services/notifications/notification_service.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/util/clock.hpp"
#include "engine/util/json_reader.hpp"
#include "engine/util/log.hpp"

namespace services {

const char* notificationPermissionName(NotificationPermission p) {
    return p == NotificationPermission::Granted ? "granted" : "denied";
}

// Only these exact lower-case words are taken; otherwise out keeps its earlier value.
bool parseNotificationPermission(std::string_view text, NotificationPermission& out) {
    if (text == "granted") {
        out = NotificationPermission::Granted;
        return true;
    }
    if (text == "denied") {
        out = NotificationPermission::Denied;
        return true;
    }
    return false;
}

namespace {

// For logs and for people reading the file; ReadList ignores this form and takes deliveryUtc.
std::string LocalText(std::chrono::system_clock::time_point t) {
    const std::tm local = engine::wallClock().toLocal(t);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900,
                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

// ParseUtc reads this form back, so the two must change together. Fractions of a second are not
// kept.
std::string UtcText(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&tt, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// ReadList looks these keys up by name, so renaming one here makes files already written
// unreadable or drops the field.
nlohmann::json ToJson(const PendingNotification& p) {
    const LocalNotification& n = p.notification;
    nlohmann::json j = {{"id", p.id},
                        {"title", n.title},
                        {"body", n.body},
                        {"group", n.group},
                        {"deliveryTime", LocalText(n.deliveryTime)},
                        {"deliveryUtc", UtcText(n.deliveryTime)},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon},
                        {"reschedule", p.reschedule}};
    // The key is left out when there is no badge. A null would pass the contains() test in
    // ReadList and then fail as an int.
    if (n.badgeNumber)
        j["badge"] = *n.badgeNumber;
    return j;
}

}  // namespace

namespace {

bool ParseUtc(const std::string& text, std::chrono::system_clock::time_point& out) {
    std::tm t{};
    char z = 0;
    // Seven conversions must succeed, the last being the closing Z, so a text cut short or without
    // a zone mark is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.tm_year, &t.tm_mon, &t.tm_mday,
                    &t.tm_hour, &t.tm_min, &t.tm_sec, &z) != 7 ||
        z != 'Z')
        return false;
    // std::tm counts years from 1900 and months from 0, so 2024-05 is held as 124 and 4.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // timegm takes the fields as UTC; mktime would shift the result by the local offset.
    out = std::chrono::system_clock::from_time_t(timegm(&t));
    return true;
}

// A missing key gives an empty list, while a malformed entry throws and makes the constructor
// discard both lists.
std::vector<PendingNotification> ReadList(const nlohmann::json& doc, const char* key,
                                          const std::filesystem::path& file) {
    std::vector<PendingNotification> out;
    const auto it = doc.find(key);
    if (it == doc.end())
        return out;
    if (!it->is_array())
        throw std::runtime_error(fmt::format("{}: \"{}\" must be an array", file.string(), key));
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& e = (*it)[i];
        // Names the entry in error messages, such as scheduled[2] for the third one.
        const std::string where = fmt::format("{}: {}[{}]", file.string(), key, i);
        PendingNotification p;
        std::string utc;
        try {
            // Fields read with at() are required and throw when absent; those read with value()
            // fall back to a default.
            p.id = e.at("id").get<int>();
            p.notification.title = e.at("title").get<std::string>();
            p.notification.body = e.at("body").get<std::string>();
            p.notification.group = e.at("group").get<std::string>();
            p.notification.smallIcon = e.value("smallIcon", std::string());
            p.notification.largeIcon = e.value("largeIcon", std::string());
            p.reschedule = e.value("reschedule", false);
            if (e.contains("badge"))
                p.notification.badgeNumber = e.at("badge").get<int>();
            utc = e.at("deliveryUtc").get<std::string>();
        } catch (const nlohmann::json::exception& ex) {
            throw std::runtime_error(where + ": " + ex.what());
        }
        if (!ParseUtc(utc, p.notification.deliveryTime))
            throw std::runtime_error(
                fmt::format("{}: deliveryUtc '{}' is not YYYY-MM-DDTHH:MM:SSZ", where, utc));
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace

NotificationService::NotificationService(std::filesystem::path file,
                                         NotificationSimulation simulation)
    : file_(std::move(file)), sim_(simulation) {
    // The phone keeps what an earlier run left scheduled.
    std::error_code ec;
    // On a first run there is no file, and both lists start empty.
    if (!std::filesystem::exists(file_, ec))
        return;
    try {
        const nlohmann::json doc = engine::json::parseFile(file_);
        if (!doc.is_object())
            throw std::runtime_error(file_.string() + ": must be one JSON object");
        scheduled_ = ReadList(doc, "scheduled", file_);
        displayed_ = ReadList(doc, "displayed", file_);
    } catch (const std::exception& e) {
        engine::Log::error("{}; the phone starts with no notifications", e.what());
        // The scheduled list may already be filled when the displayed one fails, so both are
        // cleared rather than keeping half the state. The damaged file stays until the next
        // write() replaces it.
        scheduled_.clear();
        displayed_.clear();
    }
    // New ids must lie above those in both lists: with 3 scheduled and 7 displayed, the next is at
    // least 8.
    for (const auto* list : {&scheduled_, &displayed_}) {
        for (const PendingNotification& p : *list)
            nextId_ = std::max(nextId_, p.id + 1);
    }
}

void NotificationService::initialize(std::vector<NotificationChannelInfo> channels) {
    channels_ = std::move(channels);
    // A repeated call only replaces the channels and rewrites the file; the permission request is
    // made once.
    if (requested_) {
        write();
        return;
    }
    requested_ = true;
    timeline_.after(sim_.permissionLatency, [this] {
        // Set only when the delay has passed. Until then the file says "unknown" and
        // createNotification() returns null.
        initialized_ = true;
        engine::Log::info("notifications: permission {}",
                          notificationPermissionName(sim_.permission));
        write();
    });
}

std::unique_ptr<LocalNotification> NotificationService::createNotification() const {
    if (!initialized_ || sim_.permission != NotificationPermission::Granted)
        return nullptr;
    // The caller owns this blank notification; nothing is scheduled until it is filled in and
    // passed to schedule().
    return std::make_unique<LocalNotification>();
}

PendingNotification* NotificationService::schedule(const LocalNotification& notification) {
    // A fixed pattern: the n-th attempt fails when the rate's running total passes a whole one.
    ++attempts_;
    const double rate = sim_.failRate;
    // With a rate of 0.25 the total goes from 0.75 to 1.0 at the fourth attempt, so that one
    // fails, then the eighth. Refused attempts count too, but use up no id.
    if (rate > 0.0 && std::floor(attempts_ * rate) > std::floor((attempts_ - 1) * rate)) {
        engine::Log::warning("notifications: the phone refused '{}' at {}", notification.title,
                             LocalText(notification.deliveryTime));
        return nullptr;
    }
    PendingNotification& p = scheduled_.emplace_back();
    p.id = nextId_++;
    p.notification = notification;
    engine::Log::info("notifications: scheduled #{} '{}' for {}", p.id, notification.title,
                      LocalText(notification.deliveryTime));
    write();
    // Points into the vector, so use it at once: a later schedule(), cancel or delivery can move
    // or remove the entry. setReschedule() takes the id instead.
    return &scheduled_.back();
}

// An id no longer in the scheduled list, such as one already displayed, changes nothing and writes
// nothing.
void NotificationService::setReschedule(int id, bool reschedule) {
    for (PendingNotification& p : scheduled_) {
        if (p.id == id) {
            p.reschedule = reschedule;
            write();
        }
    }
}

void NotificationService::cancelAllScheduled() {
    if (!scheduled_.empty())
        engine::Log::info("notifications: {} scheduled cancelled", scheduled_.size());
    scheduled_.clear();
    write();
}

void NotificationService::dismissAllDisplayed() {
    if (!displayed_.empty())
        engine::Log::info("notifications: {} displayed dismissed", displayed_.size());
    displayed_.clear();
    write();
}

void NotificationService::advance(double seconds) {
    // Runs first, so a permission answer due in this step is already in place when the lists are
    // handled.
    timeline_.advance(seconds);
    // Read once, so the whole pass judges entries against the same moment.
    const auto now = engine::wallClock().now();
    bool shown = false;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        // An entry due exactly now is shown, as is one that fell due between runs. Entries move in
        // list order, not by delivery time.
        if (it->notification.deliveryTime <= now) {
            // Logged before the move below, which takes the title out of the entry.
            engine::Log::info("notifications: showing #{} '{}'", it->id, it->notification.title);
            displayed_.push_back(std::move(*it));
            // erase() returns the entry after the removed one, so the iterator is stepped only in
            // the other branch.
            it = scheduled_.erase(it);
            shown = true;
        } else {
            ++it;
        }
    }
    // One write covers however many entries were shown in this call.
    if (shown)
        write();
}

void NotificationService::write() {
    nlohmann::json channels = nlohmann::json::array();
    for (const NotificationChannelInfo& c : channels_)
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    nlohmann::json scheduled = nlohmann::json::array();
    for (const PendingNotification& p : scheduled_)
        scheduled.push_back(ToJson(p));
    nlohmann::json displayed = nlohmann::json::array();
    for (const PendingNotification& p : displayed_)
        displayed.push_back(ToJson(p));
    const nlohmann::json doc = {
        {"permission", initialized_ ? notificationPermissionName(sim_.permission) : "unknown"},
        {"channels", channels},
        {"scheduled", scheduled},
        {"displayed", displayed}};

    // Whole or not at all: a reader never sees half a file.
    std::filesystem::path tmp = file_;
    // The temporary file sits beside the real one, so the rename stays within one directory and
    // replaces the old file in a single step.
    tmp += ".tmp";
    {
        // The enclosing block closes the stream before the rename, so buffered text reaches the
        // temporary file first.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << "\n";
        if (!out) {
            // Only the first of a run of failures is logged; the flag is cleared after a good
            // write, so a later failure is reported again.
            if (!writeFailed_)
                engine::Log::error("{}: cannot write the scheduled notifications", tmp.string());
            writeFailed_ = true;
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file_, ec);
    // When the rename fails, the previous file stays as it was and the lists in memory carry on.
    if (ec) {
        if (!writeFailed_)
            engine::Log::error("{}: cannot write the scheduled notifications: {}", file_.string(),
                               ec.message());
        writeFailed_ = true;
        return;
    }
    writeFailed_ = false;
}

}  // namespace services
