/*
 * Checks how pixel coordinates with y pointing down become world units with y pointing up, from
 * single points to whole objects and flipped tile shapes. The first tests build MapToWorld from a
 * bare scale and pixel height; the later ones take both from a TileMap that TileMapReader produced
 * from a file or from JSON built in the test. Results go through the expectNear overloads, which
 * allow for float rounding. The flip test also normalises the starting corner with fromLowest and
 * checks winding separately with twiceArea.
 */
#include "engine/tilemap/map_to_world.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/tilemap/tile_map_reader.hpp"
#include "tests/engine/tilemap/tile_map_test_data.hpp"

namespace engine {
namespace {

void expectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// The size check comes first because the loop indexes both lists by the first one's length.
// ASSERT_EQ returns from this helper alone, so the calling test carries on after a mismatch.
void expectNear(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        expectNear(actual[i], expected[i]);
    }
}

TEST(MapToWorldTest, PointsFlipYAndScaleByPixelsPerUnit) {
    struct Case {
        float ppu;
        Vector2 pixels;
        Vector2 offset;
        Vector2 world;
    };
    // A map 640 pixels high.
    const Case cases[] = {
        {64, {0, 0}, {0, 0}, {0, 10}},   // top-left corner
        {64, {0, 640}, {0, 0}, {0, 0}},  // bottom-left corner is the world origin
        {64, {128, 576}, {0, 0}, {2, 1}},
        {64, {32, 320}, {32, -64}, {1, 6}},  // layer offsets move right and up
        {32, {64, 576}, {0, 0}, {2, 2}},
        {64, {0, 704}, {0, 0}, {0, -1}},  // below the map
    };
    // The offset is added in pixels before the flip: (32, 320) with offset (32, -64) is pixel (64,
    // 256), so x = 64 / 64 = 1 and y = (640 - 256) / 64 = 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels.x << "," << c.pixels.y << " @" << c.ppu);
        expectNear(MapToWorld(c.ppu, 640).point(c.pixels, c.offset), c.world);
    }
}

TEST(MapToWorldTest, RectsAndPointListsFollowThePoints) {
    const MapToWorld w(64, 640);
    // The pixel rectangle's bottom edge becomes the world minimum: y runs from 64 to 128, giving a
    // max of (640 - 64) / 64 = 9 and a min of (640 - 128) / 64 = 8.
    const WorldRect r = w.rect({64, 64}, {128, 64});
    expectNear(r.min, {1, 8});
    expectNear(r.max, {3, 9});
    expectNear(r.size(), {2, 1});
    // Order is kept, so the winding turns over with the y axis.
    expectNear(w.points({64, 64}, {{0, 0}, {64, 0}, {64, 64}}, {0, 64}), {{1, 8}, {2, 8}, {2, 7}});
    // A length is scaled but not flipped, so the map height plays no part: 96 / 64 = 1.5.
    EXPECT_FLOAT_EQ(w.length(96), 1.5f);
}

TEST(MapToWorldTest, FullMapObjectsLandWhereTiledShowsThem) {
    const TileMap map =
        TileMapReader(test::tileMapData()).read(test::tileMapData() / "levels" / "full.tmj");
    const MapToWorld w(map);  // 32 px a unit, 96 px high; Things sits at (+20, -8)
    const MapLayer& things = *map.findLayer("Things");

    // The layer offset is already in these numbers: 84 is 64 + 20, and the bottom edge at 1.25
    // units is 40 px up, or pixel row 56, which is 64 - 8.
    const WorldRect door = w.bounds(*map.findObject(2), things);
    expectNear(door.min, {84 / 32.0f, 1.25f});
    expectNear(door.max, {116 / 32.0f, 2.25f});
    // Counter-clockwise from the bottom-left, as physics wants.
    expectNear(
        w.outline(*map.findObject(2), things),
        {{84 / 32.0f, 1.25f}, {116 / 32.0f, 1.25f}, {116 / 32.0f, 2.25f}, {84 / 32.0f, 2.25f}});

    expectNear(w.outline(*map.findObject(1), things), {{52 / 32.0f, 40 / 32.0f}});
    // These three points run clockwise in world space, so the counter-clockwise order seen on the
    // door must not be assumed for every outline.
    expectNear(w.outline(*map.findObject(4), things),
               {{30 / 32.0f, 84 / 32.0f}, {50 / 32.0f, 84 / 32.0f}, {50 / 32.0f, 74 / 32.0f}});

    // Tile objects hang above their anchor; this one is turned 90 degrees clockwise about it.
    const MapObject& crate = *map.findObject(7);
    // bounds ignores the rotation and gives the upright box, while outline applies it. The
    // bottom-left corner (116 / 32, 0.25) is the anchor and stays put; the bottom-right one swings
    // from (148 / 32, 0.25) down to (116 / 32, -0.75).
    const WorldRect box = w.bounds(crate, things);
    expectNear(box.min, {116 / 32.0f, 0.25f});
    expectNear(box.max, {148 / 32.0f, 1.25f});
    expectNear(
        w.outline(crate, things),
        {{116 / 32.0f, 0.25f}, {116 / 32.0f, -0.75f}, {148 / 32.0f, -0.75f}, {148 / 32.0f, 0.25f}});
    // The sign changes because a clockwise turn is negative once y points up.
    EXPECT_FLOAT_EQ(MapToWorld::rotationDegrees(crate), -90.0f);
}

TEST(MapToWorldTest, TileObjectsHangFromTheirTilesetsAlignment) {
    struct Case {
        const char* alignment;  // null: not written
        Vector2 min;            // of a 32 px tile object at (64, 64), 32 px a unit, 128 px high
    };
    // The anchor (64, 64) is world (2, 2), since (128 - 64) / 32 = 2. The alignment names the part
    // of the tile that sits there, so "top" puts the top edge's middle at (2, 2) and the minimum
    // half a unit left and one unit down, at (1.5, 1).
    const Case cases[] = {
        {nullptr, {2, 2}},  // bottom-left
        {"bottomleft", {2, 2}},  {"topleft", {2, 1}}, {"center", {1.5f, 1.5f}},
        {"bottomright", {1, 2}}, {"top", {1.5f, 1}},
    };
    const TileMapReader reader(test::tileMapData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment != nullptr ? c.alignment : "unset");
        // Built afresh for each case, so an alignment from an earlier case cannot carry over.
        nlohmann::json set = {{"firstgid", 1},    {"name", "props"},  {"columns", 1},
                              {"tilecount", 1},   {"tilewidth", 32},  {"tileheight", 32},
                              {"image", "p.png"}, {"imagewidth", 32}, {"imageheight", 32}};
        // For null the key is left out altogether, which exercises the default rather than an
        // explicit value.
        if (c.alignment != nullptr)
            set["objectalignment"] = c.alignment;
        const nlohmann::json m = {
            {"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 4},
            {"height", 4},
            {"tilewidth", 32},
            {"tileheight", 32},
            {"properties", {{{"name", "pixelsPerUnit"}, {"type", "float"}, {"value", 32.0}}}},
            {"tilesets", {set}},
            {"layers",
             {{{"type", "objectgroup"},
               {"id", 1},
               {"name", "Props"},
               {"objects",
                {{{"id", 1}, {"gid", 1}, {"x", 64}, {"y", 64}, {"width", 32}, {"height", 32}}}}}}}};
        const TileMap map = reader.readText(m.dump(), test::tileMapData() / "levels" / "a.tmj");
        const WorldRect box = MapToWorld(map).bounds(map.layers[0].objects[0], map.layers[0]);
        expectNear(box.min, c.min);
        // The size must stay one unit square, because alignment moves the box without resizing it.
        expectNear(box.size(), {1, 1});
    }
}

// Lowest, then leftmost point first, so shapes compare whichever corner they start at.
std::vector<Vector2> fromLowest(std::vector<Vector2> pts) {
    // Heights within 1e-5 count as equal, so rounding noise along a flat bottom edge cannot decide
    // the start; x does. The rotation keeps the cyclic order, so a reversed shape still compares
    // as different.
    const auto first = std::min_element(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) {
        return a.y < b.y - 1e-5f || (std::abs(a.y - b.y) <= 1e-5f && a.x < b.x);
    });
    std::rotate(pts.begin(), first, pts.end());
    return pts;
}

// Shoelace sum: positive for counter-clockwise points with y up, negative for clockwise. The
// modulo joins the last point to the first, and an empty list gives 0.
float twiceArea(const std::vector<Vector2>& pts) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vector2 a = pts[i];
        const Vector2 b = pts[(i + 1) % pts.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

TEST(MapToWorldTest, TileShapesFollowTheCellsFlips) {
    // One 32 px cell at 32 px a unit showing the terrain slope (tile 5, gid 8): a triangle
    // whose square corner is at the tile's bottom-right.
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::vector<Vector2> world;
    };
    // A single mirror reverses the winding, so tileShape has to reverse the point order again:
    // mirroring the drawn triangle in x gives (1, 0), (0, 1), (0, 0), but the expected order is
    // the clockwise one. The quarter turn also fixes the order of the flips: diagonal first and
    // then horizontal puts the square corner at the bottom-left, while the other order would put
    // it at the top-right.
    const Case cases[] = {
        {"as drawn", 0, {{0, 0}, {1, 1}, {1, 0}}},
        {"horizontal", TileGid::kFlipHorizontal, {{0, 0}, {0, 1}, {1, 0}}},
        {"vertical", TileGid::kFlipVertical, {{0, 1}, {1, 1}, {1, 0}}},
        {"diagonal", TileGid::kFlipDiagonal, {{0, 0}, {1, 1}, {1, 0}}},  // its own mirror image
        {"half turn", TileGid::kFlipHorizontal | TileGid::kFlipVertical, {{0, 0}, {0, 1}, {1, 1}}},
        // The square corner turns from the bottom-right to the bottom-left.
        {"quarter turn clockwise",
         TileGid::kFlipHorizontal | TileGid::kFlipDiagonal,
         {{0, 0}, {0, 1}, {1, 0}}},
    };
    // This is -1, so the drawn shape is clockwise. Multiplying by it below compares signs, and a
    // shape collapsed to zero area fails too.
    const float drawnArea = twiceArea({{0, 0}, {1, 1}, {1, 0}});
    const TileMapReader reader(test::tileMapData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tileset starts at gid 1, so local tile 5 is gid 6, and the flip flags are ORed into
        // that same number. The tileset source is relative to the levels directory in the path
        // handed to readText.
        const nlohmann::json m = {
            {"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 1},
            {"height", 1},
            {"tilewidth", 32},
            {"tileheight", 32},
            {"infinite", false},
            {"properties", {{{"name", "pixelsPerUnit"}, {"type", "int"}, {"value", 32}}}},
            {"tilesets", {{{"firstgid", 1}, {"source", "../tilesets/terrain.tsj"}}}},
            {"layers",
             {{{"type", "tilelayer"},
               {"id", 1},
               {"name", "Ground"},
               {"width", 1},
               {"height", 1},
               {"data", {6u | c.flags}}}}}};
        const TileMap map = reader.readText(m.dump(), test::tileMapData() / "levels" / "t.tmj");
        const MapLayer& layer = map.layers[0];
        // Looked up by local id, not gid. The reference points into map, so it must not outlive
        // this pass of the loop.
        const MapObject& slope = map.tilesets[0].tile(5)->collision[0];
        const std::vector<Vector2> shape = MapToWorld(map).tileShape(map, layer, 0, 0, slope);
        expectNear(fromLowest(shape), fromLowest(c.world));
        EXPECT_GT(twiceArea(shape) * drawnArea, 0.0f) << "winding turned over";
        // Cell (1, 0) lies outside the 1 by 1 layer, and that yields an empty shape rather than an
        // error.
        EXPECT_TRUE(MapToWorld(map).tileShape(map, layer, 1, 0, slope).empty());
    }
}

}  // namespace
}  // namespace engine
