#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/tilemap/tile_map.hpp"
#include "engine/tilemap/tile_map_error.hpp"

namespace engine {

// Everything wrong with one map, for a validator that prints it all. map is set when the file
// could be read far enough to build one, even if errors were found.
struct TileMapReport {
    std::optional<TileMap> map;
    std::vector<TileMapError> errors;
    // Refused before its layers were read (an infinite map, not a map at all): building it
    // would only report what the refusal already explains.
    bool stopped = false;
    bool ok() const { return errors.empty() && map.has_value(); }
};

// Reads maps saved by Tiled 1.8 or later in its JSON format (.tmj), with embedded or external
// (.tsj) tilesets. Only what a side-scroller needs is accepted: orthogonal, finite maps with CSV
// or base64 (plain, zlib, gzip) tile layers; anything else is refused with the Tiled setting that
// fixes it.
class TileMapReader {
public:
    // Files the map points at (tilesets, images, file properties) must lie inside contentRoot.
    // An empty root means the map's own folder.
    explicit TileMapReader(std::filesystem::path contentRoot = {});

    // Throw TileMapError on the first problem.
    TileMap read(const std::filesystem::path& file) const;
    // Reads the map from text; file names it in errors and anchors its relative paths.
    TileMap readText(std::string_view json, const std::filesystem::path& file) const;

    // Go on past errors and return all of them.
    TileMapReport readAll(const std::filesystem::path& file) const;
    TileMapReport readAllText(std::string_view json, const std::filesystem::path& file) const;

private:
    TileMapReport run(const std::filesystem::path& file, const std::string_view* text,
                      bool collect) const;

    std::filesystem::path contentRoot_;
};

}  // namespace engine
