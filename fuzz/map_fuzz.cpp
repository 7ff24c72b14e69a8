// Maps (.tmj), read as if they lay beside the shipped levels so that their external tilesets
// are the shipped ones.
#include "engine/tilemap/tile_map_error.hpp"
#include "engine/tilemap/tile_map_reader.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    static const std::filesystem::path content = INK_SOURCE_CONTENT_DIR;
    static const engine::TileMapReader reader(content);
    const auto file = content / "levels" / "fuzz.tmj";
    const auto text = fuzz::text(data, size);
    try {
        (void)reader.readText(text, file);
    } catch (const engine::TileMapError& e) {
        fuzz::refused(e);
    }
    (void)reader.readAllText(text, file);
    return 0;
}
