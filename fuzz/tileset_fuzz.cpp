// External tilesets (.tsj), reached through a small good map that names one.
#include "engine/tilemap/tile_map_error.hpp"
#include "engine/tilemap/tile_map_reader.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

// Writes each input to disk as the tileset that a fixed map names, then reads that map so the
// tileset is loaded through it. With firstgid 1, the map's tiles 1 and 2 are the tileset's tiles 0
// and 1.
constexpr std::string_view kMap = R"({
 "type": "map", "version": "1.10", "tiledversion": "1.10.2",
 "orientation": "orthogonal", "renderorder": "right-down", "infinite": false,
 "width": 2, "height": 1, "tilewidth": 32, "tileheight": 32,
 "nextlayerid": 2, "nextobjectid": 1,
 "tilesets": [{"firstgid": 1, "source": "fuzz.tsj"}],
 "layers": [{"id": 1, "name": "ground", "type": "tilelayer", "x": 0, "y": 0,
             "width": 2, "height": 1, "opacity": 1, "visible": true, "data": [1, 2]}]
})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    static const auto tileset = fuzz::tempFile("fuzz.tsj");
    static const engine::TileMapReader reader(tileset.parent_path());
    fuzz::writeFile(tileset, data, size);
    const auto map = tileset.parent_path() / "fuzz.tmj";
    // The tileset must be on disk by now. A TileMapError is expected here only; whatever
    // readAllText throws below escapes as a finding.
    try {
        (void)reader.readText(kMap, map);
    } catch (const engine::TileMapError& e) {
        fuzz::refused(e);
    }
    (void)reader.readAllText(kMap, map);
    return 0;
}
