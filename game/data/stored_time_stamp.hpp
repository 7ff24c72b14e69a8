#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/settings/settings.hpp"
#include "game/data/stored_type.hpp"

namespace game {

// Seconds since 2021-01-01 00:00 UTC. The store only holds int, so writes are clamped to its
// range (which lasts until 2089) instead of wrapping.
class StoredTimeStamp {
public:
    static constexpr StoredType kType = StoredType::Int;

    explicit constexpr StoredTimeStamp(std::string_view key) : mKey(key) {}

    StoredTimeStamp(const StoredTimeStamp&) = delete;
    StoredTimeStamp& operator=(const StoredTimeStamp& other) { return *this = other.get(); }

    std::int64_t get() const { return engine::Settings::getInt(mKey, 0); }
    operator std::int64_t() const { return get(); }

    StoredTimeStamp& operator=(std::int64_t value) {
        engine::Settings::setInt(
            mKey, static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max())));
        return *this;
    }

    std::string_view key() const { return mKey; }

private:
    std::string_view mKey;
};

}  // namespace game
