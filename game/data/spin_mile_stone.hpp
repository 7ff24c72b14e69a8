#pragma once

#include <tuple>
#include <vector>

#include "engine/util/json_reader.hpp"

namespace game {

// A bonus paid when the lifetime spin count reaches `id`.
struct SpinMileStone {
    int id = 0;
    // Reward kinds as in SpinItem::type, with their amounts at the same positions.
    std::vector<int> rewardTypes;
    std::vector<int> rewardValues;

    static constexpr auto jsonFields() {
        using engine::json::field;
        return std::tuple{field("id", &SpinMileStone::id),
                          field("rewardTypes", &SpinMileStone::rewardTypes),
                          field("rewardValues", &SpinMileStone::rewardValues)};
    }
};

}  // namespace game
