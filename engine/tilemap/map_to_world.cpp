/*
 * Converts map geometry from pixels with y down to world units with y up. Object shapes first pass
 * through outlinePixels, which yields rotated points in pixels; outline converts them directly,
 * while tileShape and tileObjectShape flip them within the tile before placing or scaling them.
 * Most results end in point, which applies the layer offset, the y flip and the scale, but
 * tileObjectShape works around the object's centre and needs only length.
 */
#include "engine/tilemap/map_to_world.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Rotates p about the origin by degrees clockwise on a y-down screen.
Vector2 rotateOnScreen(Vector2 p, float degrees) {
    if (degrees == 0.0f)
        return p;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    // With y down this turns clockwise: at 90 degrees (1, 0), right, becomes (0, 1), down.
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The object's box relative to its position, in map pixels.
Vector2 boxTopLeft(const MapObject& object) {
    // The anchor is a fraction of the size: anchor (0, 1) on a 16x16 object gives (0, -16), so the
    // box stands on its position.
    return {-object.anchor.x * object.width, -object.anchor.y * object.height};
}

// The object's outline in the pixels of whatever holds it (map or tile), rotation applied.
std::vector<Vector2> outlinePixels(const MapObject& object) {
    std::vector<Vector2> local;
    switch (object.shape) {
        case ObjectShape::Point:
            local.push_back({});
            break;
        case ObjectShape::Polygon:
        case ObjectShape::Polyline:
            local = object.points;
            break;
        default: {
            const Vector2 tl = boxTopLeft(object);
            const float w = object.width;
            const float h = object.height;
            local = {tl + Vector2{0.0f, h}, tl + Vector2{w, h}, tl + Vector2{w, 0.0f}, tl};
            break;
        }
    }
    // Rotation comes before the move, so the pivot is the object's position, not the centre of its
    // box.
    for (Vector2& p : local)
        p = object.position + rotateOnScreen(p, object.rotation);
    return local;
}

}  // namespace

// A zero, negative or NaN scale falls back to the default, which keeps the divisions by ppu_
// valid.
MapToWorld::MapToWorld(float pixelsPerUnit, float mapHeightPixels)
    : ppu_(pixelsPerUnit > 0.0f ? pixelsPerUnit : TileMap::kDefaultPixelsPerUnit),
      heightPx_(mapHeightPixels) {}

MapToWorld::MapToWorld(const TileMap& map)
    : MapToWorld(map.pixelsPerUnit, static_cast<float>(map.pixelHeight())) {}

Vector2 MapToWorld::point(Vector2 pixels, Vector2 offset) const {
    // At 16 pixels per unit and a height of 160, pixel (32, 40) becomes (2, 7.5).
    return {(pixels.x + offset.x) / ppu_, (heightPx_ - (pixels.y + offset.y)) / ppu_};
}

WorldRect MapToWorld::rect(Vector2 topLeft, Vector2 size, Vector2 offset) const {
    const Vector2 a = point(topLeft, offset);
    const Vector2 b = point(topLeft + size, offset);
    // The y flip puts the top-left corner at the greater y, so the corners are sorted again into
    // minimum and maximum.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

std::vector<Vector2> MapToWorld::points(Vector2 origin, const std::vector<Vector2>& relative,
                                        Vector2 offset) const {
    std::vector<Vector2> out;
    out.reserve(relative.size());
    for (const Vector2& p : relative)
        out.push_back(point(origin + p, offset));
    return out;
}

std::vector<Vector2> MapToWorld::outline(const MapObject& object, const MapLayer& layer) const {
    std::vector<Vector2> out;
    for (const Vector2& p : outlinePixels(object))
        out.push_back(point(p, layer.totalOffset));
    return out;
}

std::vector<Vector2> MapToWorld::tileShape(const TileMap& map, const MapLayer& layer, int x, int y,
                                           const MapObject& shape) const {
    const TileGid gid = layer.tileAt(x, y);
    const auto found = map.lookup(gid);
    if (!found)
        return {};
    const Tileset& set = *found->tileset;
    const TilesetTile* tile = found->tile();
    Vector2 size{static_cast<float>(set.tileWidth), static_cast<float>(set.tileHeight)};
    // Tiles in an image collection differ in size, so the flips must mirror within the tile's own
    // picture.
    if (set.isImageCollection() && tile != nullptr)
        size = {static_cast<float>(tile->imageWidth), static_cast<float>(tile->imageHeight)};

    std::vector<Vector2> pixels = outlinePixels(shape);
    if (gid.flippedDiagonally()) {
        for (Vector2& p : pixels)
            p = {p.y, p.x};
        // The swap turns a 16x32 tile into 32x16, and both the mirrors and the placement below
        // need the turned size.
        size = {size.y, size.x};
    }
    for (Vector2& p : pixels) {
        if (gid.flippedHorizontally())
            p.x = size.x - p.x;
        if (gid.flippedVertically())
            p.y = size.y - p.y;
    }
    const int flips = (gid.flippedDiagonally() ? 1 : 0) + (gid.flippedHorizontally() ? 1 : 0) +
                      (gid.flippedVertically() ? 1 : 0);
    // Each flip reverses the winding, so two cancel out and only an odd count needs the order
    // restored. Polylines are open and keep their point order.
    if (flips % 2 == 1 && shape.shape != ObjectShape::Polyline)
        std::reverse(pixels.begin(), pixels.end());

    // The tile's bottom rests on the cell's bottom: with a 16-pixel grid and no tile offset, a
    // 32-pixel-tall tile in cell (2, 3) spans y 32 to 64.
    const Vector2 tileTopLeft{
        static_cast<float>(x * map.tileWidth) + set.tileOffset.x,
        static_cast<float>((y + 1) * map.tileHeight) - size.y + set.tileOffset.y};
    std::vector<Vector2> out;
    out.reserve(pixels.size());
    for (const Vector2& p : pixels)
        out.push_back(point(tileTopLeft + p, layer.totalOffset));
    return out;
}

std::vector<Vector2> MapToWorld::tileObjectShape(const TileMap& map, const MapObject& object,
                                                 const MapObject& shape) const {
    const auto found = map.lookup(object.gid);
    if (!found)
        return {};
    const Tileset& set = *found->tileset;
    const TilesetTile* tile = found->tile();
    Vector2 size{static_cast<float>(set.tileWidth), static_cast<float>(set.tileHeight)};
    if (set.isImageCollection() && tile != nullptr)
        size = {static_cast<float>(tile->imageWidth), static_cast<float>(tile->imageHeight)};
    // These sizes divide the scale below; the negated tests also reject NaN.
    if (!(size.x > 0.0f) || !(size.y > 0.0f))
        return {};
    std::vector<Vector2> pixels = outlinePixels(shape);
    for (Vector2& p : pixels) {
        if (object.gid.flippedHorizontally())
            p.x = size.x - p.x;
        if (object.gid.flippedVertically())
            p.y = size.y - p.y;
    }
    // Exactly one mirror reverses the winding; both together are a half turn and leave it alone.
    if (object.gid.flippedHorizontally() != object.gid.flippedVertically() &&
        shape.shape != ObjectShape::Polyline)
        std::reverse(pixels.begin(), pixels.end());
    // The tile is stretched over the object, as it is drawn.
    const Vector2 scale{object.width > 0.0f ? object.width / size.x : 1.0f,
                        object.height > 0.0f ? object.height / size.y : 1.0f};
    const Vector2 drawn{size.x * scale.x, size.y * scale.y};
    std::vector<Vector2> out;
    out.reserve(pixels.size());
    // Moves the origin to the centre and turns y up. A 16x16 tile on a 32x32 object has scale 2,
    // so without an offset its corner (0, 0) lands at (-16, 16) pixels before length. The tile
    // offset is added unscaled.
    for (const Vector2& p : pixels)
        out.push_back({length(p.x * scale.x - drawn.x * 0.5f + set.tileOffset.x),
                       length(drawn.y * 0.5f - p.y * scale.y - set.tileOffset.y)});
    return out;
}

WorldRect MapToWorld::bounds(const MapObject& object, const MapLayer& layer) const {
    return rect(object.position + boxTopLeft(object), {object.width, object.height},
                layer.totalOffset);
}

}  // namespace engine
