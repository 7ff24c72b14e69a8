#pragma once

#include <tuple>

#include "engine/util/json_reader.hpp"

namespace game {

// One slot of the lucky-spin wheel.
struct SpinItem {
    int id = 0;
    // Reward kind: 1 coins, 2 lives, 3 a random skin not yet unlocked.
    int type = 0;
    // Coins or lives.
    int value = 0;
    // Relative weight in the draw; 0 or less is never drawn.
    int rate = 0;

    static constexpr auto jsonFields() {
        using engine::json::field;
        return std::tuple{field("id", &SpinItem::id), field("type", &SpinItem::type),
                          field("value", &SpinItem::value), field("rate", &SpinItem::rate)};
    }
};

}  // namespace game
