#pragma once

#include <string_view>

#include "engine/settings/settings.hpp"
#include "game/data/stored_type.hpp"

namespace game {

// A flag that is only ever recorded; nothing in the game reads it back, so no getter is offered.
class StoredWriteOnlyBool {
public:
    static constexpr StoredType kType = StoredType::Int;

    explicit constexpr StoredWriteOnlyBool(std::string_view key) : mKey(key) {}

    StoredWriteOnlyBool(const StoredWriteOnlyBool&) = delete;
    StoredWriteOnlyBool& operator=(const StoredWriteOnlyBool&) = delete;

    StoredWriteOnlyBool& operator=(bool value) {
        engine::Settings::setInt(mKey, value ? 1 : 0);
        return *this;
    }

    std::string_view key() const { return mKey; }

private:
    std::string_view mKey;
};

}  // namespace game
