#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Where in a map file something sits. Unset parts are left out of describe(), so a place can be
// as coarse as "the map" or as fine as one property of one object.
struct TileMapPlace {
    std::string tileset;  // tileset name, or its source file when it has no name yet
    int tileId = -1;      // local id inside tileset
    std::string layer;
    int layerId = -1;
    int objectId = -1;
    std::string property;

    // "tileset 'terrain', tile 4, layer 'Platforms' (id 3), object 12, property 'speed'"
    std::string describe() const;

    TileMapPlace withProperty(std::string name) const;
    TileMapPlace withObject(int id) const;
};

// A map that cannot be used as it is. what() reads "<file>: <place>: <message>" so a validator can
// print it as is; the parts stay apart for callers that want to group or test them.
class TileMapError : public std::runtime_error {
public:
    TileMapError(std::filesystem::path file, TileMapPlace place, std::string message);

    const std::filesystem::path& file() const { return file_; }
    const TileMapPlace& place() const { return place_; }
    const std::string& message() const { return message_; }

private:
    std::filesystem::path file_;
    TileMapPlace place_;
    std::string message_;
};

}  // namespace engine
