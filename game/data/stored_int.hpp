#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/settings/settings.hpp"
#include "game/data/stored_type.hpp"

namespace game {

// An int in the stored settings, read at every access and written at every assignment, so two
// scenes never disagree about a cached copy.
class StoredInt {
public:
    static constexpr StoredType kType = StoredType::Int;

    // While *writeLock is true, writes are ignored (progress frozen during replays).
    constexpr StoredInt(std::string_view key, int def, const bool* writeLock = nullptr)
        : mKey(key), mDefault(def), mWriteLock(writeLock) {}

    // A copy would look like a snapshot but still read the store; copying the value is explicit.
    StoredInt(const StoredInt&) = delete;
    StoredInt& operator=(const StoredInt& other) { return *this = other.get(); }

    int get() const { return engine::Settings::getInt(mKey, mDefault); }
    operator int() const { return get(); }

    StoredInt& operator=(int value) {
        if (mWriteLock == nullptr || !*mWriteLock) {
            engine::Settings::setInt(mKey, value);
        }
        return *this;
    }
    // Saturates: damaged data near the int limits must not wrap a balance around.
    StoredInt& operator+=(int delta) { return *this = Saturate(std::int64_t{get()} + delta); }
    StoredInt& operator-=(int delta) { return *this = Saturate(std::int64_t{get()} - delta); }

    std::string_view key() const { return mKey; }

private:
    static int Saturate(std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }

    std::string_view mKey;
    int mDefault;
    const bool* mWriteLock;
};

}  // namespace game
