/*
 * Reads and writes one date-time setting as text, going to the settings store at each access and
 * holding no copy of the value. Both readers pass the stored text through Parsed(), which warns
 * about damaged text, and fall back to OneDayAgo() when nothing usable is there. Writes end in the
 * TimePoint assignment, so text from a caller is stored only after it parses.
 */
#include "game/data/stored_local_date_time.hpp"

#include "engine/settings/settings.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "game/data/config.hpp"

namespace game {
namespace {

StoredLocalDateTime::TimePoint OneDayAgo() {
    return std::chrono::floor<std::chrono::seconds>(engine::wallClock().now() -
                                                    std::chrono::hours{24});
}

}  // namespace

// Copies the moment, not the key; an unset `other` writes one day before now here.
StoredLocalDateTime& StoredLocalDateTime::operator=(const StoredLocalDateTime& other) {
    return *this = other.time();
}

std::string StoredLocalDateTime::get() const {
    std::string text = engine::Settings::getString(mKey);
    if (Parsed(text)) {
        return text;
    }
    return Config::FormatLocalDateTime(OneDayAgo());
}

StoredLocalDateTime::TimePoint StoredLocalDateTime::time() const {
    if (auto parsed = Parsed(engine::Settings::getString(mKey))) {
        return *parsed;
    }
    return OneDayAgo();
}

std::optional<StoredLocalDateTime::TimePoint> StoredLocalDateTime::Parsed(
    std::string_view text) const {
    auto parsed = Config::ParseLocalDateTime(text);
    // Nothing stored reads as empty text: only a text that is there and wrong is reported.
    if (!parsed && !text.empty()) {
        engine::Settings::warnUnreadable(mKey, "not a local date-time (YYYY-MM-DDTHH:MM:SS)");
    }
    return parsed;
}

StoredLocalDateTime& StoredLocalDateTime::operator=(TimePoint value) {
    engine::Settings::setString(mKey, Config::FormatLocalDateTime(value));
    return *this;
}

StoredLocalDateTime& StoredLocalDateTime::operator=(std::string_view text) {
    if (auto parsed = Config::ParseLocalDateTime(text)) {
        // Stores the parsed moment formatted anew, not the caller's own characters.
        return *this = *parsed;
    }
    engine::Log::error("Config: \"{}\" is not a local date-time (YYYY-MM-DDTHH:MM:SS); {} kept",
                       text, mKey);
    return *this;
}

}  // namespace game
