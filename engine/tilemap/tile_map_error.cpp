/*
 * Builds the text and the parts of a map error. The constructor composes what() once from file,
 * place and message, with describe() joining the set fields of the place by commas. withProperty()
 * and withObject() refine a copy, so one place can serve as the base for many.
 */
#include "engine/tilemap/tile_map_error.hpp"

#include <fmt/format.h>

#include <utility>

namespace engine {
namespace {

std::string composeWhat(const std::filesystem::path& file, const TileMapPlace& place,
                        const std::string& message) {
    const std::string where = place.describe();
    if (where.empty())
        return fmt::format("{}: {}", file.string(), message);
    return fmt::format("{}: {}: {}", file.string(), where, message);
}

}  // namespace

std::string TileMapPlace::describe() const {
    std::string out;
    auto add = [&out](const std::string& part) {
        if (!out.empty())
            out += ", ";
        out += part;
    };
    if (!tileset.empty())
        add(fmt::format("tileset '{}'", tileset));
    if (tileId >= 0)
        add(fmt::format("tile {}", tileId));
    // An unnamed layer still shows when it has an id, as "layer '' (id 3)".
    if (!layer.empty() || layerId >= 0) {
        if (layerId >= 0)
            add(fmt::format("layer '{}' (id {})", layer, layerId));
        else
            add(fmt::format("layer '{}'", layer));
    }
    if (objectId >= 0)
        add(fmt::format("object {}", objectId));
    if (!property.empty())
        add(fmt::format("property '{}'", property));
    return out;
}

TileMapPlace TileMapPlace::withProperty(std::string name) const {
    TileMapPlace p = *this;
    p.property = std::move(name);
    return p;
}

TileMapPlace TileMapPlace::withObject(int id) const {
    TileMapPlace p = *this;
    p.objectId = id;
    return p;
}

// The base class is built first, while the parameters are still whole; the moves into the members
// come after it.
TileMapError::TileMapError(std::filesystem::path file, TileMapPlace place, std::string message)
    : std::runtime_error(composeWhat(file, place, message)),
      file_(std::move(file)),
      place_(std::move(place)),
      message_(std::move(message)) {}

}  // namespace engine
