#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/tilemap/custom_properties.hpp"
#include "engine/tilemap/tile_gid.hpp"
#include "engine/tilemap/tile_map_error.hpp"

namespace engine {

enum class ObjectShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text, Tile };

// The text of a text object, with Tiled's defaults.
struct MapText {
    std::string text;
    std::string fontFamily = "sans-serif";
    int pixelSize = 16;
    Color color = Color::black();
    bool wrap = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool kerning = true;
    std::string halign = "left";  // left, center, right or justify
    std::string valign = "top";   // top, center or bottom
};

// One object of an object layer or of a tile's collision group, in map pixels (y down) as Tiled
// stores it.
struct MapObject {
    int id = 0;
    std::string name;
    std::string className;  // "class" (1.9) or "type" (1.8 and 1.10+)
    ObjectShape shape = ObjectShape::Rectangle;
    // Rectangles, ellipses, text: the top-left corner. Tile objects: the point their tileset's
    // object alignment names, the bottom-left corner unless set. Points, polygons, polylines:
    // their origin.
    Vector2 position;
    // Where position sits on the object's box, as fractions of its size from the top-left corner.
    Vector2 anchor;
    float width = 0.0f;
    float height = 0.0f;
    float rotation = 0.0f;  // degrees, clockwise on screen, about position
    bool visible = true;
    std::vector<Vector2> points;  // Polygon and Polyline: relative to position
    TileGid gid;                  // Tile only, flip flags kept
    MapText text;                 // Text only
    CustomProperties properties;

    std::filesystem::path file;  // the file the object was read from
    TileMapPlace place;          // layer and id, for errors raised later by level building

    TileMapError error(std::string message) const { return {file, place, std::move(message)}; }
};

}  // namespace engine
