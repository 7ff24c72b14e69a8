#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/util/json_reader.hpp"
#include "game/data/level_data.hpp"

namespace app::test {

// The level's row of the shipped star table, read the way the game reads it.
inline game::LevelData levelRow(int level) {
    const nlohmann::json rows = engine::json::parseFile(
        std::filesystem::path(INK_SOURCE_CONTENT_DIR) / "tables" / "levels.json");
    for (const nlohmann::json& row : rows) {
        game::LevelData data;
        engine::json::readRecord(row, data);
        if (data.level == level)
            return data;
    }
    ADD_FAILURE() << "no row for level " << level << " in levels.json";
    return {};
}

}  // namespace app::test
