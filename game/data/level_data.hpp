#pragma once

#include <tuple>
#include <vector>

#include "engine/util/json_reader.hpp"

namespace game {

// Star times and coin rewards of one level.
struct LevelData {
    int level = 0;
    // Seconds, one per star: a star is earned when its entry is 0 or less, or when the run took
    // strictly less.
    std::vector<float> times;
    // Coins for a win with n stars: entry n - 1.
    std::vector<int> rewards;

    static constexpr auto jsonFields() {
        using engine::json::field;
        return std::tuple{field("level", &LevelData::level), field("times", &LevelData::times),
                          field("rewards", &LevelData::rewards)};
    }
};

}  // namespace game
