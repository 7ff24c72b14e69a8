#pragma once

#include <filesystem>

namespace engine::test {

// The folder of hand-written maps and tilesets; tests use it as the content root.
inline std::filesystem::path tileMapData() {
    return std::filesystem::path(INK_TILEMAP_TEST_DATA);
}

}  // namespace engine::test
