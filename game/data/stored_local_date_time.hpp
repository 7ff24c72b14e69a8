#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/stored_type.hpp"

namespace game {

// A local date-time kept as text in one fixed form (Config::FormatLocalDateTime). Text that is
// missing or does not parse reads as one day before now, so a damaged value never blocks a claim
// (and is logged once, and kept).
class StoredLocalDateTime {
public:
    static constexpr StoredType kType = StoredType::Text;

    using TimePoint = std::chrono::system_clock::time_point;

    explicit constexpr StoredLocalDateTime(std::string_view key) : mKey(key) {}

    StoredLocalDateTime(const StoredLocalDateTime&) = delete;
    StoredLocalDateTime& operator=(const StoredLocalDateTime& other);

    std::string get() const;
    operator std::string() const { return get(); }
    // The stored moment, or one day before now when there is none.
    TimePoint time() const;

    StoredLocalDateTime& operator=(TimePoint value);
    // Only text in the fixed form is stored; anything else is logged and ignored.
    StoredLocalDateTime& operator=(std::string_view text);

    std::string_view key() const { return mKey; }

private:
    // Logs (once) a stored text that does not parse.
    std::optional<TimePoint> Parsed(std::string_view text) const;

    std::string_view mKey;
};

}  // namespace game
