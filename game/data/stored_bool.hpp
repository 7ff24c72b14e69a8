#pragma once

#include <string_view>

#include "engine/settings/settings.hpp"
#include "game/data/stored_type.hpp"

namespace game {

// A flag in the stored settings as int 1 or 0; anything but exactly 1 reads as false.
class StoredBool {
public:
    static constexpr StoredType kType = StoredType::Int;

    explicit constexpr StoredBool(std::string_view key) : mKey(key) {}

    StoredBool(const StoredBool&) = delete;
    StoredBool& operator=(const StoredBool& other) { return *this = other.get(); }

    bool get() const { return engine::Settings::getInt(mKey, 0) == 1; }
    operator bool() const { return get(); }

    StoredBool& operator=(bool value) {
        engine::Settings::setInt(mKey, value ? 1 : 0);
        return *this;
    }

    std::string_view key() const { return mKey; }

private:
    std::string_view mKey;
};

}  // namespace game
