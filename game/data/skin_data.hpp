#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/util/json_reader.hpp"

namespace game {

// One row of the skin table.
struct SkinData {
    int id = 0;
    // 1 premium, 2 rescue (earned at `level`), 3 bought by the random coin unlock; other
    // values make further groups in the skins screen.
    int type = 0;
    // The body, from 1: entry bone - 1 of the assets manager's bodies.
    int bone = 0;
    // 0 when no level is tied to the skin.
    int level = 0;
    // Animation names of the body the skins screen shows the skin off with.
    std::vector<std::string> anims;
    bool active = false;

    static constexpr auto jsonFields() {
        using engine::json::field;
        return std::tuple{field("id", &SkinData::id),       field("type", &SkinData::type),
                          field("bone", &SkinData::bone),   field("level", &SkinData::level),
                          field("anims", &SkinData::anims), field("active", &SkinData::active)};
    }
};

}  // namespace game
