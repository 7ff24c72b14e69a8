/*
 * Checks what the tile map reader produces from Tiled maps, along two paths. A complete map is
 * read from disk once and shared, read-only, by a group of tests that follow the result through
 * layers, tilesets, objects, custom properties and the source places attached to them. A second
 * group builds a tiny map as JSON text in memory, so the same tile layer can be fed to the reader
 * in several encodings. The last test needs no map at all and checks how a raw gid splits into
 * flag bits and a tile id.
 */
#include "engine/tilemap/tile_map_reader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/tilemap/tile_gid.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/engine/tilemap/tile_map_test_data.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Tests share one parsed map, handed out only as const, so no test can alter it for the next. The
// accessors are valid only between SetUpTestSuite and TearDownTestSuite, because map()
// dereferences the pointer without a check.
class FullMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The reader is a temporary destroyed at the end of this statement, so the tests always
        // look at a map that has outlived its reader.
        map_ = new TileMap(TileMapReader(test::tileMapData()).read(path()));
    }
    static void TearDownTestSuite() {
        delete map_;
        // Resetting the pointer keeps a later suite setup in the same process, for example under a
        // repeated run, from starting with a dangling value.
        map_ = nullptr;
    }
    static fs::path path() { return test::tileMapData() / "levels" / "full.tmj"; }
    // Path comparison is textual, element by element, so expected paths are normalized to hold no
    // ".." parts. "../sounds/theme.ogg" seen from levels/ must therefore come back as
    // sounds/theme.ogg under the data directory.
    static fs::path data(const char* rel) { return (test::tileMapData() / rel).lexically_normal(); }
    static const TileMap& map() { return *map_; }
    // Pass only ids that exist in full.tmj. The ASSERT macros need a function returning void, so
    // the check here is an EXPECT, and the result refers into the shared map rather than to a
    // copy.
    static const MapObject& object(int id) {
        const MapObject* o = map().findObject(id);
        EXPECT_NE(o, nullptr) << "object " << id;
        return *o;
    }

private:
    // Being a non-static member, it is created and destroyed with the fixture object of each test.
    // SetUpTestSuite runs before any such object exists, so loading the map happens outside its
    // lifetime.
    test::ProcessStateGuard processState_;
    static inline TileMap* map_ = nullptr;
};

TEST_F(FullMapTest, MapHeader) {
    EXPECT_EQ(map().width, 4);
    EXPECT_EQ(map().height, 3);
    EXPECT_EQ(map().tileWidth, 32);
    EXPECT_EQ(map().tileHeight, 32);
    // 3 rows of 32 pixels each.
    EXPECT_EQ(map().pixelHeight(), 96);
    EXPECT_FLOAT_EQ(map().pixelsPerUnit, 32.0f);
    EXPECT_EQ(map().tiledVersion, "1.10.2");
    EXPECT_EQ(map().parallaxOrigin, Vector2(64, 48));
    ASSERT_TRUE(map().backgroundColor.has_value());
    // Channels are 8-bit values divided by 255, so the expected color is written with the same
    // division to match it exactly.
    EXPECT_EQ(*map().backgroundColor, Color(0x20 / 255.0f, 0x30 / 255.0f, 0x40 / 255.0f, 1.0f));
}

TEST_F(FullMapTest, LayersKeepOrderAndGroupsNest) {
    ASSERT_EQ(map().layers.size(), 3u);
    EXPECT_EQ(map().layers[0].kind, LayerKind::Image);
    EXPECT_EQ(map().layers[1].kind, LayerKind::Group);
    EXPECT_EQ(map().layers[2].kind, LayerKind::Objects);
    const MapLayer& world = map().layers[1];
    ASSERT_EQ(world.children.size(), 2u);
    EXPECT_EQ(world.children[0].name, "Platforms");
    EXPECT_EQ(world.children[1].name, "Things");

    // The walk is depth first with a group ahead of its children: three top-level layers give five
    // visits, World coming before Platforms and Things, and Meta after both.
    std::vector<std::string> order;
    map().forEachLayer([&](const MapLayer& l) { order.push_back(l.name); });
    EXPECT_EQ(order, (std::vector<std::string>{"Sky", "World", "Platforms", "Things", "Meta"}));
}

TEST_F(FullMapTest, GroupsFoldOffsetOpacityParallaxAndVisibility) {
    const MapLayer* platforms = map().findLayer("Platforms");
    const MapLayer* things = map().findLayer("Things");
    ASSERT_NE(platforms, nullptr);
    ASSERT_NE(things, nullptr);
    // offset is the layer's own value, totalOffset includes its group. Platforms adds nothing
    // itself, so its total shows the group's share, (16, -8). Things adds (4, 0) to that and ends
    // at (20, -8).
    EXPECT_EQ(platforms->offset, Vector2(0, 0));
    EXPECT_EQ(platforms->totalOffset, Vector2(16, -8));
    EXPECT_EQ(things->offset, Vector2(4, 0));
    EXPECT_EQ(things->totalOffset, Vector2(20, -8));
    EXPECT_FLOAT_EQ(things->totalOpacity, 0.5f);
    EXPECT_EQ(things->totalParallax, Vector2(2, 1));
    EXPECT_TRUE(things->shown);

    const MapLayer* meta = map().findLayer("Meta");
    ASSERT_NE(meta, nullptr);
    // visible is the layer's own flag, while shown is the folded result, so a hidden layer must
    // fail both.
    EXPECT_FALSE(meta->visible);
    EXPECT_FALSE(meta->shown);
    EXPECT_EQ(platforms->properties.getBool("collides"), true);
}

TEST_F(FullMapTest, ImageLayerResolvesItsImageAndKeepsTintAndRepeat) {
    const MapLayer& sky = map().layers[0];
    EXPECT_EQ(sky.name, "Sky");
    EXPECT_EQ(sky.id, 1);
    // The text from the map is kept verbatim next to the resolved path, which is worked out from
    // the levels directory holding the map.
    EXPECT_EQ(sky.imageSource, "../images/sky.png");
    EXPECT_EQ(sky.image, data("images/sky.png"));
    EXPECT_TRUE(sky.repeatX);
    EXPECT_FALSE(sky.repeatY);
    EXPECT_EQ(sky.parallax, Vector2(0.5f, 1.0f));
    EXPECT_EQ(sky.tint, Color(1, 0, 0, 128 / 255.0f));
}

TEST_F(FullMapTest, GidsFindTheirTilesetAndLocalId) {
    struct Case {
        std::uint32_t gid;
        const char* tileset;  // null: no tile
        std::uint32_t localId;
    };
    // The tilesets start at gids 1, 3 and 11, and the local id is the gid without flags minus that
    // start. Gid 10 gives 10 - 3 = 7, the last of terrain's 8 tiles; 16 gives 16 - 11 = 5.
    // 0xE0000004 loses its top three bits, leaving 4 and so local id 1. 0x0FFFFFFF carries no
    // flags and lies beyond every tileset.
    const Case cases[] = {
        {0, nullptr, 0},
        {1, "blocks", 0},
        {2, "blocks", 1},
        {3, "terrain", 0},
        {10, "terrain", 7},
        {0x80000003u, "terrain", 0},
        {0xE0000004u, "terrain", 1},
        {11, "pictures", 0},
        {12, nullptr, 0},  // image collections skip the ids of deleted tiles
        {16, "pictures", 5},
        {17, nullptr, 0},
        {0x0FFFFFFFu, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gid);
        const auto found = map().lookup(TileGid(c.gid));
        if (c.tileset == nullptr) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        // A fatal assertion leaves the whole test, not just this case, since the lines below
        // dereference the result.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->tileset->name, c.tileset);
        EXPECT_EQ(found->localId, c.localId);
        // The lookup clears flags only to find the tile; the gid it returns still has them, so
        // flips are not lost.
        EXPECT_EQ(found->gid.raw, c.gid);
    }
}

TEST_F(FullMapTest, ExternalTilesetKeepsTilesCollisionAndAnimation) {
    ASSERT_EQ(map().tilesets.size(), 3u);
    const Tileset& terrain = map().tilesets[1];
    EXPECT_EQ(terrain.name, "terrain");
    EXPECT_EQ(terrain.firstGid, 3u);
    EXPECT_EQ(terrain.source, data("tilesets/terrain.tsj"));
    EXPECT_EQ(terrain.image, data("images/terrain.png"));  // relative to the .tsj, not the map
    EXPECT_EQ(terrain.tileCount, 8);
    EXPECT_EQ(terrain.columns, 4);
    EXPECT_EQ(terrain.properties.getString("material"), "stone");

    const TilesetTile* ground = terrain.tile(0);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->className, "Ground");
    EXPECT_EQ(ground->properties.getBool("solid"), true);
    ASSERT_EQ(ground->collision.size(), 1u);
    EXPECT_EQ(ground->collision[0].shape, ObjectShape::Rectangle);
    EXPECT_EQ(ground->collision[0].position, Vector2(0, 16));
    EXPECT_FLOAT_EQ(ground->collision[0].width, 32.0f);
    // A collision shape belongs to a tile rather than a layer, so its place carries the tileset
    // name and local tile id.
    EXPECT_EQ(ground->collision[0].place.tileset, "terrain");
    EXPECT_EQ(ground->collision[0].place.tileId, 0);

    const TilesetTile* water = terrain.tile(3);
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->className, "Water");
    ASSERT_EQ(water->animation.size(), 2u);
    // Frame ids are local to the tileset, not gids: the first frame of tile 3 is tile 3 itself.
    EXPECT_EQ(water->animation[0].tileId, 3u);
    EXPECT_EQ(water->animation[0].durationMs, 100);
    EXPECT_EQ(water->animation[1].tileId, 4u);
    EXPECT_EQ(water->animation[1].durationMs, 150);

    const TilesetTile* slope = terrain.tile(5);
    ASSERT_NE(slope, nullptr);
    ASSERT_EQ(slope->collision.size(), 1u);
    EXPECT_EQ(slope->collision[0].shape, ObjectShape::Polygon);
    EXPECT_EQ(slope->collision[0].points, (std::vector<Vector2>{{0, 32}, {32, 0}, {32, 32}}));
    // tile() finds only tiles that have an entry of their own. Tile 1 is still a real tile, as gid
    // 4 resolves to it, so null here does not mean the id is out of range.
    EXPECT_EQ(terrain.tile(1), nullptr);

    // With 4 columns, tile 5 sits at column 5 % 4 = 1 and row 5 / 4 = 1, which puts its 32-pixel
    // cell at (32, 32).
    const Tileset::SourceRect r = terrain.sourceRect(5);
    EXPECT_EQ(r.x, 32);
    EXPECT_EQ(r.y, 32);
    EXPECT_EQ(r.width, 32);

    // In an image collection each tile brings its own image and ids may have gaps: here 0 and 5
    // exist while 1 does not.
    const Tileset& pictures = map().tilesets[2];
    EXPECT_TRUE(pictures.isImageCollection());
    ASSERT_NE(pictures.tile(5), nullptr);
    EXPECT_EQ(pictures.tile(5)->image, data("images/b.png"));
    EXPECT_EQ(pictures.tile(5)->imageWidth, 10);
}

TEST_F(FullMapTest, ObjectsKeepTheirShapeAndClass) {
    struct Case {
        int id;
        ObjectShape shape;
        const char* name;
        const char* className;
        bool visible;
    };
    const Case cases[] = {
        {1, ObjectShape::Point, "Player", "Player", true},  // 1.8 / 1.10 "type"
        {2, ObjectShape::Rectangle, "Exit", "Door", true},  // 1.9 "class"
        {3, ObjectShape::Ellipse, "", "Coin", true},
        {4, ObjectShape::Polygon, "", "", true},
        {5, ObjectShape::Polyline, "Path", "", true},
        {6, ObjectShape::Text, "Sign", "", true},
        {7, ObjectShape::Tile, "Crate", "", true},
        {8, ObjectShape::Rectangle, "Hidden", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const MapObject& o = object(c.id);
        EXPECT_EQ(o.shape, c.shape);
        EXPECT_EQ(o.name, c.name);
        EXPECT_EQ(o.className, c.className);
        EXPECT_EQ(o.visible, c.visible);
        EXPECT_EQ(o.place.layer, "Things");
        EXPECT_EQ(o.place.layerId, 4);
        EXPECT_EQ(o.place.objectId, c.id);
    }
    // The eight objects above plus object 9, which TileObjectsFallBackOnTheirTile uses. The hidden
    // object 8 is counted too.
    EXPECT_EQ(map().allObjects().size(), 9u);
}

TEST_F(FullMapTest, ShapeDetails) {
    EXPECT_EQ(object(1).position, Vector2(32, 64));
    const MapObject& door = object(2);
    EXPECT_EQ(door.position, Vector2(64, 32));
    EXPECT_FLOAT_EQ(door.width, 32.0f);
    EXPECT_FLOAT_EQ(door.height, 32.0f);
    // Points stay relative to the object's position, which is why both shapes start at (0, 0).
    EXPECT_EQ(object(4).points, (std::vector<Vector2>{{0, 0}, {20, 0}, {20, 10}}));
    EXPECT_EQ(object(5).points, (std::vector<Vector2>{{0, 0}, {30, -10}, {60, 0}}));

    const MapText& text = object(6).text;
    EXPECT_EQ(text.text, "Hello");
    EXPECT_TRUE(text.bold);
    EXPECT_TRUE(text.wrap);
    EXPECT_FALSE(text.italic);
    EXPECT_EQ(text.pixelSize, 12);
    EXPECT_EQ(text.color, Color(1, 0, 0, 1));
    EXPECT_EQ(text.halign, "center");
    EXPECT_EQ(text.valign, "top");
    EXPECT_EQ(text.fontFamily, "sans-serif");

    const MapObject& crate = object(7);
    EXPECT_FLOAT_EQ(crate.rotation, 90.0f);
    // The flip bit lives in the gid and the 90 degrees in a separate field, so code that draws the
    // object has to apply both. The lookup below still finds local id 1, as blocks starts at gid 1
    // and the id without flags is 2.
    EXPECT_TRUE(crate.gid.flippedHorizontally());
    const auto tile = map().lookup(crate.gid);
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->tileset->name, "blocks");
    EXPECT_EQ(tile->localId, 1u);
}

TEST_F(FullMapTest, EveryPropertyTypeKeepsTypeAndValue) {
    const CustomProperties& p = map().properties;
    struct Case {
        const char* name;
        PropertyType type;
    };
    // Class properties are flattened: the class has an entry of its own, and each member is stored
    // under a dotted path, to any depth shown here, such as "wave.boss.armored".
    const Case types[] = {
        {"pixelsPerUnit", PropertyType::Int},
        {"gravity", PropertyType::Float},
        {"title", PropertyType::String},
        {"night", PropertyType::Bool},
        {"fog", PropertyType::Color},
        {"noTint", PropertyType::Color},
        {"music", PropertyType::File},
        {"spawn", PropertyType::Object},
        {"nobody", PropertyType::Object},
        {"mood", PropertyType::String},
        {"wave", PropertyType::Class},
        {"wave.boss", PropertyType::Class},
        {"wave.boss.armored", PropertyType::Bool},
        {"wave.boss.name", PropertyType::String},
        {"wave.count", PropertyType::Int},
        {"wave.delay", PropertyType::Float},
    };
    for (const Case& c : types) {
        SCOPED_TRACE(c.name);
        const CustomProperty* found = p.find(c.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->type, c.type);
        EXPECT_EQ(found->file, path());
    }

    EXPECT_EQ(p.getInt("pixelsPerUnit"), 32);
    // Reading an int as a float is the one conversion accepted here. The reverse is refused:
    // getInt on the float "gravity" yields nothing further down.
    EXPECT_EQ(p.getFloat("pixelsPerUnit"), 32.0);
    EXPECT_EQ(p.getFloat("gravity"), 9.5);
    EXPECT_EQ(p.getString("title"), "First steps");
    EXPECT_EQ(p.getBool("night"), false);
    EXPECT_EQ(p.getColor("fog"), Color(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 0x80 / 255.0f));
    // Tiled writes eight-digit colors with alpha first, so 80 is the alpha and 10, 20, 30 are red,
    // green and blue. The original text is kept beside the parsed color.
    EXPECT_EQ(p.find("fog")->colorText, "#80102030");
    EXPECT_EQ(p.getColor("noTint"), Color::clear());
    EXPECT_EQ(p.find("noTint")->colorText, "");
    // getFile returns the path resolved from the map's directory, while the stored value keeps the
    // text as written.
    EXPECT_EQ(p.getFile("music"), data("sounds/theme.ogg"));
    EXPECT_EQ(std::get<std::string>(p.find("music")->value), "../sounds/theme.ogg");
    // An unset object reference is present with id 0, which differs from a missing property, where
    // the getter returns an empty optional.
    EXPECT_EQ(p.getObject("nobody"), ObjectRef{0});
    // propertyType holds the custom type's name. "mood" is a plain string by type and only this
    // name ties it to Mood.
    EXPECT_EQ(p.find("mood")->propertyType, "Mood");
    EXPECT_EQ(p.find("wave")->propertyType, "Wave");
    EXPECT_EQ(p.getInt("wave.count"), 3);
    EXPECT_EQ(p.getString("wave.boss.name"), "Ogre");
    EXPECT_EQ(p.find("wave.boss.name")->place.property, "wave.boss.name");

    // A getter of the wrong type reads as absent rather than converting.
    EXPECT_FALSE(p.getString("night").has_value());
    EXPECT_FALSE(p.getInt("gravity").has_value());
    EXPECT_FALSE(p.getBool("missing").has_value());
}

TEST_F(FullMapTest, TileObjectsFallBackOnTheirTile) {
    const MapObject& block = object(9);  // shows terrain tile 0, class Ground
    EXPECT_EQ(block.className, "");
    // classOf uses the object's own class when there is one and otherwise the class of the tile
    // its gid shows. The object's own field stays empty, so callers that need the effective class
    // must go through the map.
    EXPECT_EQ(map().classOf(block), "Ground");
    ASSERT_NE(map().propertyOf(block, "solid"), nullptr);
    EXPECT_EQ(map().propertyOf(block, "solid")->type, PropertyType::Bool);
    // The place tells the two sources apart: object id 9 proves the value came from the object and
    // not from its tile.
    EXPECT_EQ(map().propertyOf(block, "weight")->place.objectId, 9);  // its own comes first
    EXPECT_EQ(map().propertyOf(block, "missing"), nullptr);
    EXPECT_EQ(map().classOf(object(2)), "Door");
    EXPECT_EQ(map().propertyOf(object(2), "solid"), nullptr);  // no tile behind a rectangle
}

TEST_F(FullMapTest, ObjectReferencesResolveById) {
    const auto spawn = map().properties.getObject("spawn");
    ASSERT_TRUE(spawn.has_value());
    ASSERT_NE(map().findObject(spawn->id), nullptr);
    EXPECT_EQ(map().findObject(spawn->id)->name, "Player");

    // References are stored as bare ids and resolved only through findObject, so a caller must be
    // ready for null, as with id 99 below.
    const auto target = object(1).properties.getObject("target");
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(map().findObject(target->id)->name, "Exit");
    EXPECT_EQ(map().findObject(99), nullptr);
}

TEST_F(FullMapTest, PropertiesKnowWhereTheyCameFrom) {
    const CustomProperty* target = object(1).properties.find("target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->place.describe(), "layer 'Things' (id 4), object 1, property 'target'");
    const TileMapError e = target->error("no such component field");
    EXPECT_EQ(e.file(), path());
    // The message is built as file, place, then the caller's text, joined by ": ". Changing
    // describe() changes each such message.
    EXPECT_EQ(std::string(e.what()),
              path().string() +
                  ": layer 'Things' (id 4), object 1, property 'target': no such "
                  "component field");
    EXPECT_EQ(object(2).error("unknown class 'Door'").place().objectId, 2);
}

// One small map, its tile layer written each way Tiled can write it.
std::string layerMap(const Json& layerFields) {
    Json map = {{"type", "map"},     {"version", "1.10"}, {"orientation", "orthogonal"},
                {"infinite", false}, {"width", 3},        {"height", 3},
                {"tilewidth", 16},   {"tileheight", 16},  {"renderorder", "right-down"},
                {"nextlayerid", 2},  {"nextobjectid", 1}};
    // The tileset is embedded, so no tileset file is involved. A 64 by 32 image holds 4 by 2 tiles
    // of 16 pixels, giving gids 1 to 8, enough for the ids used in the test below.
    map["tilesets"] = Json::array({{{"firstgid", 1},
                                    {"name", "blocks"},
                                    {"columns", 4},
                                    {"tilecount", 8},
                                    {"tilewidth", 16},
                                    {"tileheight", 16},
                                    {"image", "blocks.png"},
                                    {"imagewidth", 64},
                                    {"imageheight", 32}}});
    Json layer = {{"type", "tilelayer"}, {"id", 1},     {"name", "Ground"},
                  {"width", 3},          {"height", 3}, {"opacity", 1},
                  {"visible", true},     {"x", 0},      {"y", 0}};
    // update() adds the given keys and overwrites equal ones, so each case supplies just its
    // encoding, compression and data.
    layer.update(layerFields);
    // Json::array makes the one-element array explicit; a bare brace list around a single value
    // can be read as that value itself.
    map["layers"] = Json::array({layer});
    return map.dump(1);
}

TEST(TileLayerEncodingTest, EveryEncodingGivesTheSameGids) {
    // Nine gids in row order for the 3 by 3 layer. Each of the four flag bits appears at least
    // once, so a decoder that drops or shifts the high byte fails.
    const std::vector<std::uint32_t> expected{1, 2, 0x80000003u, 0,          0x40000001u,
                                              5, 0, 0xE0000002u, 0x10000004u};
    struct Case {
        const char* name;
        Json fields;
    };
    const Case cases[] = {
        {"csv", {{"data", expected}}},
        {"csv named", {{"encoding", "csv"}, {"data", expected}}},
        {"base64",
         {{"encoding", "base64"}, {"data", "AQAAAAIAAAADAACAAAAAAAEAAEAFAAAAAAAAAAIAAOAEAAAQ"}}},
        {"base64 empty compression",
         {{"encoding", "base64"},
          {"compression", ""},
          {"data", "AQAAAAIAAAADAACAAAAAAAEAAEAFAAAAAAAAAAIAAOAEAAAQ"}}},
        {"zlib",
         {{"encoding", "base64"},
          {"compression", "zlib"},
          {"data", "eJxjZGBgYAJiZgaGBiDFwMjA4MDKAAFA8QcsDAwCABaQAcM="}}},
        {"gzip",
         {{"encoding", "base64"},
          {"compression", "gzip"},
          {"data", "H4sIAAAAAAACA2NkYGBgAmJmBoYGIMXAyMDgwMoAAUDxBywMDAIA9Jmr0iQAAAA="}}},
    };
    // One const reader serves all cases, so a read must not depend on what an earlier one left
    // behind.
    const TileMapReader reader(test::tileMapData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TileMap map =
            reader.readText(layerMap(c.fields), test::tileMapData() / "levels" / "enc.tmj");
        ASSERT_EQ(map.layers.size(), 1u);
        const MapLayer& layer = map.layers[0];
        // Raw values are compared rather than ids, so flags have to survive the decoding as well.
        std::vector<std::uint32_t> raw;
        for (const TileGid g : layer.tiles)
            raw.push_back(g.raw);
        EXPECT_EQ(raw, expected);
        // The arguments are column, then row. (2, 0) is index 2, the flipped tile, and (0, 1) is
        // index 1 * 3 + 0 = 3, a zero. Swapping them would hit indexes 6 and 1 and fail.
        EXPECT_EQ(layer.tileAt(2, 0).raw, 0x80000003u);
        EXPECT_EQ(layer.tileAt(0, 1).raw, 0u);
        EXPECT_TRUE(layer.tileAt(3, 0).empty());  // outside the layer
    }
}

TEST(TileGidTest, FlipFlagsAreClearedFromTheId) {
    struct Case {
        std::uint32_t raw;
        std::uint32_t id;
        bool h, v, d, hex;
    };
    // The top four bits are flags and the low 28 are the id. In 0xA0000007 the leading hex digit
    // is 8 + 2, horizontal plus diagonal, and the id is 7. 0x0FFFFFFF is the largest id that fits
    // beneath the flags.
    const Case cases[] = {
        {0, 0, false, false, false, false},
        {5, 5, false, false, false, false},
        {0x80000005u, 5, true, false, false, false},
        {0x40000005u, 5, false, true, false, false},
        {0x20000005u, 5, false, false, true, false},
        {0x10000005u, 5, false, false, false, true},
        {0xF0000000u, 0, true, true, true, true},    // flags on an empty cell still read as empty
        {0xA0000007u, 7, true, false, true, false},  // 90 degrees clockwise
        {0x0FFFFFFFu, 0x0FFFFFFFu, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        const TileGid g(c.raw);
        EXPECT_EQ(g.id(), c.id);
        // Emptiness follows the id, not the raw value, so a nonzero raw value such as 0xF0000000
        // still counts as an empty cell.
        EXPECT_EQ(g.empty(), c.id == 0);
        EXPECT_EQ(g.flippedHorizontally(), c.h);
        EXPECT_EQ(g.flippedVertically(), c.v);
        EXPECT_EQ(g.flippedDiagonally(), c.d);
        EXPECT_EQ(g.rotatedHex120(), c.hex);
    }
}

}  // namespace
}  // namespace engine
