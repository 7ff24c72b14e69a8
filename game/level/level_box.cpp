/*
 * Converts a box between map JSON and LevelBox. Reading passes both members through one vector
 * reader, then checks the size, and returns the first fault as text. Writing gives the array form,
 * which the reader accepts back.
 */
#include "game/level/level_box.hpp"
#include "engine/util/json_excerpt.hpp"

#include <fmt/format.h>

#include <optional>

namespace game {
namespace {

// Gives no value for any malformed input; the caller words the error, since it knows which member
// was being read.
std::optional<engine::Vector3> readVector(const nlohmann::json& j) {
    engine::Vector3 v;
    if (j.is_array()) {
        // Two numbers are enough: [3, 4] reads as (3, 4, 0). One number or four are refused.
        if (j.size() < 2 || j.size() > 3)
            return std::nullopt;
        for (const auto& n : j) {
            if (!n.is_number())
                return std::nullopt;
        }
        v.x = j[0].get<float>();
        v.y = j[1].get<float>();
        v.z = j.size() == 3 ? j[2].get<float>() : 0.0f;
        return v;
    }
    if (j.is_object()) {
        float* parts[] = {&v.x, &v.y, &v.z};
        const char* names[] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) {
                // Only z may be missing from an object; it then keeps the value v started with.
                if (i < 2)
                    return std::nullopt;
                continue;
            }
            if (!it->is_number())
                return std::nullopt;
            *parts[i] = it->get<float>();
        }
        return v;
    }
    return std::nullopt;
}

}  // namespace

std::string readFieldJson(const nlohmann::json& j, LevelBox& out) {
    if (!j.is_object())
        return fmt::format("a box is an object with \"center\" and \"size\", not {}",
                           engine::json::excerpt(j));
    engine::Vector3 parts[2];
    const char* names[] = {"center", "size"};
    for (int i = 0; i < 2; ++i) {
        auto it = j.find(names[i]);
        if (it == j.end())
            return fmt::format("the box has no \"{}\"", names[i]);
        auto v = readVector(*it);
        if (!v)
            return fmt::format("the box's \"{}\" must be [x, y] or [x, y, z], not {}", names[i],
                               engine::json::excerpt(*it));
        parts[i] = *v;
    }
    // Zero passes, and has to: a size written as [10, 5] arrives here with z 0.
    if (parts[1].x < 0.0f || parts[1].y < 0.0f || parts[1].z < 0.0f)
        return fmt::format("the box's \"size\" cannot be negative: {}",
                           engine::json::excerpt(j["size"]));
    out = LevelBox(parts[0], parts[1]);
    return {};
}

// z is always written, so a center read from [3, 4] comes back as [3, 4, 0].
nlohmann::json writeFieldJson(const LevelBox& box) {
    const engine::Vector3 s = box.size();
    return {{"center", {box.center.x, box.center.y, box.center.z}}, {"size", {s.x, s.y, s.z}}};
}

}  // namespace game
