#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/bounds.hpp"

namespace game {

// The level's playable box as a configurable field. Maps write it as
// {"center": [x, y, z], "size": [x, y, z]} (z may be left out; objects {x, y, z} work too).
struct LevelBox : engine::Bounds {
    using engine::Bounds::Bounds;
    constexpr LevelBox() = default;
    constexpr LevelBox(const engine::Bounds& b) : engine::Bounds(b) {}  // NOLINT: widens
};

// Error text naming the member at fault; empty on success. Writes only on success.
std::string readFieldJson(const nlohmann::json& j, LevelBox& out);
nlohmann::json writeFieldJson(const LevelBox& box);

}  // namespace game
