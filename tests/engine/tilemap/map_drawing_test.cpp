// Small maps built and drawn offscreen, compared pixel by pixel with what Tiled shows for them:
// one map pixel is one screen pixel, so every expected colour sits at a known place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/polygon_collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "engine/tilemap/map_scene_builder.hpp"
#include "engine/tilemap/tile_layer_renderer.hpp"
#include "engine/tilemap/tile_map_reader.hpp"
#include "engine/types/type_registry.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The map: 10 x 6 cells of 32 pixels, one world unit per cell.
constexpr int kCell = 32;
constexpr int kWidth = 10 * kCell;
constexpr int kHeight = 6 * kCell;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kYellow{255, 255, 0, 255};
// Must match the #204060 that build() writes: 0x20, 0x40 and 0x60 are 32, 64 and 96.
constexpr Color32 kBackground{32, 64, 96, 255};  // the map's backgroundcolor

// A picture of solid cells, one colour per tile, left to right.
void writeSheet(const fs::path& file, const std::vector<Color32>& colours) {
    // The sheet is one row high, so its width grows with the colours: four give 128 x 32. Pixel x
    // = 40 then falls in cell 40 / 32 = 1 and takes the second colour.
    const int w = kCell * static_cast<int>(colours.size());
    std::vector<Color32> pixels(static_cast<std::size_t>(w * kCell));
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y * w + x)] =
                colours[static_cast<std::size_t>(x / kCell)];
    ImageFile::savePng(file, w, kCell, pixels);
}

// Describes a one-row tileset. Image size and columns are derived from `count`, which must equal
// the number of colours writeSheet() was given for that picture. A tile's global id is firstGid
// plus its local id: with firstGid 1, local tile 2 is gid 3.
Json tileset(int firstGid, const char* name, const char* image, int count,
             Json tiles = Json::array()) {
    return {{"firstgid", firstGid},        {"name", name},         {"image", image},
            {"imagewidth", kCell * count}, {"imageheight", kCell}, {"tilewidth", kCell},
            {"tileheight", kCell},         {"tilecount", count},   {"columns", count},
            {"tiles", std::move(tiles)}};
}

// A tile object: x, y is its bottom-left corner, as Tiled stores tile objects.
Json tileObject(int id, int gid, int x, int y, int w, int h) {
    return {{"id", id}, {"gid", gid}, {"x", x}, {"y", y}, {"width", w}, {"height", h}};
}

Json objectLayer(int id, const char* name, Json objects, double opacity = 1.0) {
    return {{"type", "objectgroup"}, {"id", id},
            {"name", name},          {"opacity", opacity},
            {"draworder", "index"},  {"objects", std::move(objects)}};
}

// Sets up the pictures and a camera that covers the map exactly. build() turns layers into objects
// in the active scene, shoot() renders that scene and expectSpots() compares, so a test calls them
// in this order.
class MapDrawingTest : public test::EngineFixture {
protected:
    MapDrawingTest()
        : dir_(fs::temp_directory_path() / ("inkstride_map_drawing_" + std::to_string(getpid()))) {
        Screen::setSize(kWidth, kHeight);
        fs::create_directories(dir_);
        // Tileset A: red, blue, and a cell that flips between yellow and blue every half second.
        writeSheet(dir_ / "a.png", {kRed, kBlue, kYellow, kGreen});
        // Tileset B: its own picture, so draws cannot be grouped with A's by texture.
        writeSheet(dir_ / "b.png", {kGreen});
        GameObject* cam = GameObject::create("Camera");
        cam->transform().setPosition({5, 3, -10});
        auto* camera = cam->addComponent<Camera>();
        // Size 3 is half the view's height: 6 units over 192 pixels make 32 pixels per unit, the
        // same as pixelsPerUnit in build(). Centred on (5, 3), the view spans x 0..10 and y 0..6.
        camera->setOrthographicSize(3);
        camera->setBackgroundColor({1, 0, 1, 1});  // never seen: the map's colour covers it
    }
    ~MapDrawingTest() override { fs::remove_all(dir_); }

    // Wraps the layers in a map with both tilesets, reads it from text and builds it into the
    // active scene. Reported errors become test failures but do not stop the test. Gids 1 to 4
    // belong to tileset A, gid 5 to tileset B.
    MapBuildResult build(Json layers) {
        // Local tile 2, which is gid 3, shows tile 2 (yellow) for 500 ms and then tile 1 (blue)
        // for 500 ms, a cycle of one second.
        Json animated = Json::array(
            {{{"id", 2},
              {"animation",
               {{{"tileid", 2}, {"duration", 500}}, {{"tileid", 1}, {"duration", 500}}}}}});
        const Json map = {
            {"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 10},
            {"height", 6},
            {"tilewidth", kCell},
            {"tileheight", kCell},
            {"backgroundcolor", "#204060"},
            {"renderorder", renderOrder_},
            {"properties", {{{"name", "pixelsPerUnit"}, {"type", "float"}, {"value", kCell}}}},
            {"tilesets", {tileset(1, "a", "a.png", 4, animated), tileset(5, "b", "b.png", 1)}},
            {"layers", std::move(layers)}};
        const TileMapReport read = TileMapReader(dir_).readAllText(map.dump(), dir_ / "m.tmj");
        for (const auto& e : read.errors)
            ADD_FAILURE() << e.what();
        MapBuildOptions options;
        options.solidLayer = "Default";
        MapBuildResult built = MapSceneBuilder(types_, prefabs_, options)
                                   .build(*read.map, *app.scenes().activeScene());
        for (const auto& e : built.errors)
            ADD_FAILURE() << e.what();
        return built;
    }

    // The frame at game time `seconds`, top row first.
    std::vector<Color32> shoot(double seconds) {
        // One frame runs before the loop, so something is drawn even for shoot(0.0), where the
        // loop has nothing left to do. The clock is not turned back, so later calls in a test must
        // ask for later times.
        frame(kFrame);
        // The last step is cut to the time left, so the clock lands on `seconds`. The 1e-9 keeps
        // rounding in the summed steps from adding one more tiny frame.
        while (Time::time() + 1e-9 < seconds)
            frame(std::min(0.05, seconds - Time::time()));
        std::vector<Color32> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(device_->readPixels(pixels, w, h));
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        // Saved in the temporary directory itself rather than in dir_, which the destructor
        // deletes, so the pictures outlive the test.
        if (const char* keep = std::getenv("INK_KEEP_SCREENSHOTS"); keep && *keep == '1')
            ImageFile::savePng(fs::temp_directory_path() /
                                   ("inkstride_map_drawing_" + std::to_string(seconds) + ".png"),
                               w, h, pixels);
        return pixels;
    }

    struct Spot {
        const char* what;
        int x, y;  // map pixels, y down
        Color32 colour;
    };
    // Looks up each spot in the row-by-row picture: (48, 80) is index 80 * 320 + 48 = 25648. A
    // channel may differ by up to 3, which leaves room for rounding when colours are blended;
    // alpha is not compared. A failure does not end the loop, so one run lists all wrong spots.
    static void expectSpots(const std::vector<Color32>& pixels, std::initializer_list<Spot> spots) {
        for (const Spot& s : spots) {
            const Color32 p = pixels[static_cast<std::size_t>(s.y * kWidth + s.x)];
            const bool near = std::abs(p.r - s.colour.r) <= 3 && std::abs(p.g - s.colour.g) <= 3 &&
                              std::abs(p.b - s.colour.b) <= 3;
            EXPECT_TRUE(near) << s.what << " at (" << s.x << ", " << s.y << "): got " << int(p.r)
                              << "," << int(p.g) << "," << int(p.b) << ", want " << int(s.colour.r)
                              << "," << int(s.colour.g) << "," << int(s.colour.b);
        }
    }

    fs::path dir_;
    // build() reads this on each call, so a test sets it before building.
    std::string renderOrder_ = "right-down";
    TypeRegistry types_;
    MapPrefabs prefabs_;
    // Declared before render_, whose initializer dereferences it. Members are destroyed in reverse
    // order, so the device also outlives the render system.
    std::unique_ptr<SdlGraphicsDevice> device_ =
        SdlGraphicsDevice::createOffscreen(kWidth, kHeight);
    RenderSystem render_{app, *device_};
};

// The colour of a layer at opacity 0.5 over another colour: the mean per channel, halves rounded
// up. Red over the background is ((255 + 32 + 1) / 2, (0 + 64 + 1) / 2, (0 + 96 + 1) / 2) = (144,
// 32, 48).
Color32 half(Color32 over, Color32 under) {
    auto mix = [](int a, int b) { return static_cast<std::uint8_t>((a + b + 1) / 2); };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255};
}

// An object's y is its bottom edge, so the red strip covers x 0..128, y 64..96, the green square x
// 160..224, y 32..96, and the blue tile x 192..256, y 64..96. Blue and green overlap at x
// 192..224, where the spot (210, 80) tells which was drawn last.
TEST_F(MapDrawingTest, TileObjectsTakeTheirSizeTheirLayersOpacityAndItsPlace) {
    build(Json::array({
        // Half opaque: a red strip 128 x 32 (its tile is 32 x 32), then a green one from the
        // other tileset.
        objectLayer(1, "Low", {tileObject(1, 1, 0, 96, 128, 32), tileObject(2, 5, 160, 96, 64, 64)},
                    0.5),
        // Above it: blue over the right end of the green strip, from the first tileset again.
        objectLayer(2, "High", {tileObject(3, 2, 192, 96, 64, 32)}),
    }));
    const auto pixels = shoot(0.0);
    expectSpots(pixels, {
                            {"the map's background colour", 300, 10, kBackground},
                            {"the red strip, half opaque", 10, 80, half(kRed, kBackground)},
                            {"the red strip's far end", 125, 66, half(kRed, kBackground)},
                            // 32 high: the strip does not reach up as far as it is wide.
                            {"above the red strip", 60, 60, kBackground},
                            {"right of the red strip", 140, 80, kBackground},
                            {"the green square, half opaque", 170, 40, half(kGreen, kBackground)},
                            // The later layer draws on top, whatever picture it comes from.
                            {"blue over green", 210, 80, kBlue},
                            {"blue past the green", 250, 80, kBlue},
                        });
}

TEST_F(MapDrawingTest, AnAnimatedTileShowsTheFrameOfTheClock) {
    Json cells = Json::array();
    // Cells run row by row, ten to a row: index 21 is row 2, column 1. The cell covers x 32..64, y
    // 64..96, and its middle is (48, 80).
    for (int i = 0; i < 60; ++i)
        cells.push_back(i == 21 ? 3 : 0);  // cell (1, 2)
    build(Json::array(
        {{{"type", "tilelayer"},
          {"id", 1},
          {"name", "Tiles"},
          {"width", 10},
          {"height", 6},
          {"data", cells},
          {"properties", {{{"name", "collision"}, {"type", "bool"}, {"value", false}}}}},
         objectLayer(2, "Things", {tileObject(1, 3, 192, 160, 64, 64)})}));
    // The frame changes at 0.5 s and the cycle restarts at 1.0 s, so 0.1 falls in the first frame,
    // 0.7 in the second and 1.2 in the first again, all well clear of the changes.
    const auto first = shoot(0.1);
    expectSpots(first, {{"the cell's first frame", 48, 80, kYellow},
                        {"the tile object's first frame", 224, 128, kYellow},
                        {"beside the cell", 80, 80, kBackground}});
    const auto second = shoot(0.7);
    expectSpots(second, {{"the cell's second frame", 48, 80, kBlue},
                         {"the tile object's second frame", 224, 128, kBlue}});
    const auto again = shoot(1.2);
    expectSpots(again, {{"the cell, round again", 48, 80, kYellow}});
}

// Makes its own map instead of using build(), because here the tiles themselves carry `solid` and
// a collision shape. Objects 7 and 9 share the solid tile 0, object 8 shows tile 1, which has
// neither, and object 10 shows tile 2 with the shape.
TEST_F(MapDrawingTest, ATilePlacedAsAnObjectCollidesAsItsTileDoesStretchedToTheObject) {
    const Json solid = {{"name", "solid"}, {"type", "bool"}, {"value", true}};
    Json object = tileObject(7, 1, 0, 96, 128, 32);
    Json plainOne = tileObject(8, 2, 160, 96, 32, 32);
    Json unsolid = tileObject(9, 1, 0, 160, 64, 32);
    Json shelf = tileObject(10, 3, 192, 160, 64, 32);
    // An empty list: the object says nothing about `solid`, so the value must come from its tile.
    object["properties"] = Json::array();
    unsolid["properties"] = {{{"name", "solid"}, {"type", "bool"}, {"value", false}}};
    // Tile 0 is solid in its tileset; tile 1 is not; tile 2 collides with its top quarter.
    const Json map = {
        {"type", "map"},
        {"orientation", "orthogonal"},
        {"width", 10},
        {"height", 6},
        {"tilewidth", kCell},
        {"tileheight", kCell},
        {"properties", {{{"name", "pixelsPerUnit"}, {"type", "float"}, {"value", kCell}}}},
        {"tilesets",
         {tileset(1, "a", "a.png", 4,
                  {{{"id", 0}, {"properties", {solid}}},
                   {{"id", 2},
                    {"objectgroup",
                     {{"type", "objectgroup"},
                      {"objects",
                       {{{"id", 1}, {"x", 0}, {"y", 0}, {"width", 32}, {"height", 8}}}}}}}})}},
        {"layers", {objectLayer(1, "Things", {object, plainOne, unsolid, shelf})}}};
    const TileMapReport read = TileMapReader(dir_).readAllText(map.dump(), dir_ / "m.tmj");
    ASSERT_TRUE(read.errors.empty()) << read.errors.front().what();
    MapBuildOptions options;
    options.solidLayer = "Default";
    const MapBuildResult built =
        MapSceneBuilder(types_, prefabs_, options).build(*read.map, *app.scenes().activeScene());
    for (const auto& e : built.errors)
        ADD_FAILURE() << e.what();
    GameObject* block = built.objects.at(7).tryGet();
    ASSERT_NE(block, nullptr);
    const auto* box = block->getComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), Vector2(4, 1));
    EXPECT_EQ(block->layer(), Layers::nameToLayer("Default"));
    EXPECT_EQ(built.objects.at(8).tryGet()->getComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(built.objects.at(9).tryGet()->getComponent<BoxCollider2D>(), nullptr)
        << "the object's own `solid` false wins over its tile's";
    // Tile 2 has a shape of its own, its top quarter: stretched with the tile, 2 x 1 units.
    const auto* board = built.objects.at(10).tryGet()->getComponent<PolygonCollider2D>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(built.objects.at(10).tryGet()->getComponent<BoxCollider2D>(), nullptr);
    std::vector<Vector2> corners = board->points();
    std::sort(corners.begin(), corners.end(),
              [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // The object is 64 x 32 pixels, so around its centre it spans x -1..1 and y -0.5..0.5. The
    // shape takes the top 8 of the tile's 32 pixels, which is 0.25 units: y 0.25..0.5, over the
    // doubled width.
    EXPECT_EQ(corners, (std::vector<Vector2>{{-1, 0.25f}, {-1, 0.5f}, {1, 0.25f}, {1, 0.5f}}));
}

// The camera looks at the map's centre (5, 3); the parallax origin is the map's top-left
// corner, world (0, 6). A layer of factor 0.5 is drawn half that offset away: (2.5, -1.5) world
// units, 80 pixels right and 48 down.
TEST_F(MapDrawingTest, ParallaxLayersFollowTheCameraAndRepeatingPicturesFillTheView) {
    Json cells = Json::array();
    for (int i = 0; i < 60; ++i)
        cells.push_back(i == 11 ? 1 : 0);  // cell (1, 1): red
    writeSheet(dir_ / "strip.png", {kGreen});
    build(Json::array({
        // A 32 x 32 green picture that repeats across, in a group of factor 0.5.
        {{"type", "group"},
         {"id", 1},
         {"name", "Far"},
         {"parallaxx", 0.5},
         {"parallaxy", 0.5},
         {"layers",
          {{{"type", "imagelayer"},
            {"id", 2},
            {"name", "Strip"},
            {"image", "strip.png"},
            {"repeatx", true},
            {"offsety", 128}}}}},
        {{"type", "tilelayer"},
         {"id", 3},
         {"name", "Tiles"},
         {"width", 10},
         {"height", 6},
         {"parallaxx", 0.5},
         {"parallaxy", 0.5},
         {"data", cells},
         {"properties", {{{"name", "collision"}, {"type", "bool"}, {"value", false}}}}},
    }));
    const auto pixels = shoot(0.0);
    // A single copy of the picture, moved 80 pixels right, would cover x 80..112 and miss all
    // three strip spots. The strip does not repeat down, so (150, 170), six pixels above its top
    // at 176, keeps the background.
    expectSpots(pixels,
                {
                    {"the red cell, moved by half the view's offset", 48 + 80, 48 + 48, kRed},
                    {"where the red cell lies in the map", 48, 48, kBackground},
                    // The strip lies at y 128..160, moved 48 down: 176..208, cut at 192.
                    {"the strip, repeated at the left edge", 2, 180, kGreen},
                    {"the strip, repeated in the middle", 150, 180, kGreen},
                    {"the strip, repeated at the right edge", 318, 180, kGreen},
                    {"above the strip", 150, 170, kBackground},
                });
}

TEST_F(MapDrawingTest, TextObjectsWrapIntoLinesInTheirBox) {
    Json sign = {{"id", 1},
                 {"name", "Sign"},
                 {"x", 64},
                 {"y", 32},
                 {"width", 160},
                 {"height", 96},
                 {"text",
                  {{"text", "run and jump over every hole"},
                   {"pixelsize", 20},
                   {"wrap", true},
                   {"halign", "left"},
                   {"valign", "top"},
                   {"color", "#ffffff"}}}};
    const MapBuildResult built = build(Json::array({objectLayer(1, "Words", {sign})}));
    GameObject* go = built.objects.at(1).tryGet();
    ASSERT_NE(go, nullptr);
    std::vector<const TextRenderer*> lines;
    // Each wrapped line is a child object with its own TextRenderer, and the children in order are
    // the lines from top to bottom.
    for (int i = 0; i < go->transform().childCount(); ++i)
        lines.push_back(go->transform().child(i)->gameObject()->getComponent<TextRenderer>());
    ASSERT_GE(lines.size(), 2u) << "five words do not fit 160 pixels on one line";
    std::string joined;
    for (const TextRenderer* line : lines) {
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->alignment(), TextRenderer::Alignment::Left);
        // 160 pixels are 5 units and the line positions are relative to the box's centre, so a
        // left-aligned line starts at -2.5.
        EXPECT_FLOAT_EQ(line->transform().localPosition().x, -2.5f) << "the box's left edge";
        joined += (joined.empty() ? "" : " ") + line->text();
    }
    EXPECT_EQ(joined, "run and jump over every hole");
    EXPECT_GT(lines[0]->transform().localPosition().y, lines[1]->transform().localPosition().y);

    // Drawn inside the box (map pixels 64..224 x 32..128), nothing of it outside.
    const auto pixels = shoot(0.0);
    // Counts the pixels of a rectangle, right and bottom edges excluded, whose red is above 200.
    // The text is white and the background's red is 32, so faint pixels at the edges of letters do
    // not count.
    auto lit = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += pixels[static_cast<std::size_t>(y * kWidth + x)].r > 200 ? 1 : 0;
        return n;
    };
    EXPECT_GT(lit(64, 32, 224, 128), 50);
    EXPECT_EQ(lit(0, 0, 60, kHeight), 0);
    EXPECT_EQ(lit(0, 132, kWidth, kHeight), 0);
}

// Tiled multiplies a group's tint into every layer inside it, as it does opacity.
TEST_F(MapDrawingTest, AGroupsTintReachesItsLayers) {
    Json cells = Json::array();
    // Index 22 is cell (2, 2), x and y 64..96. Yellow (255, 255, 0) times green (0, 255, 0) leaves
    // (0, 255, 0). The layer's own white tint changes nothing, so the green comes from the group.
    for (int i = 0; i < 60; ++i)
        cells.push_back(i == 22 ? 3 : 0);  // cell (2, 2): yellow
    build(Json::array(
        {{{"type", "group"},
          {"id", 1},
          {"name", "Tinted"},
          {"tintcolor", "#00ff00"},
          {"layers",
           {{{"type", "tilelayer"},
             {"id", 2},
             {"name", "Tiles"},
             {"width", 10},
             {"height", 6},
             {"tintcolor", "#ffffff"},
             {"data", cells},
             {"properties", {{{"name", "collision"}, {"type", "bool"}, {"value", false}}}}}}}}}));
    const auto pixels = shoot(0.0);
    expectSpots(pixels, {{"yellow times the group's green", 80, 80, kGreen}});
}

// Cells are drawn in the map's render order, which decides how tiles larger than their cells
// overlap: the one drawn later covers the other.
TEST_F(MapDrawingTest, CellsDrawInTheMapsRenderOrder) {
    Json cells = Json::array();
    // Indexes 11, 12 and 21 are cells (1, 1), (2, 1) and (1, 2). In this six-row map, cell (c, r)
    // has its bottom-left corner at (c, 5 - r): (1, 1) gives (1, 4) and (1, 2) gives (1, 3).
    for (int i = 0; i < 60; ++i)
        cells.push_back(i == 11 ? 1 : i == 12 ? 2 : i == 21 ? 4 : 0);
    const Json layer = {
        {"type", "tilelayer"},
        {"id", 1},
        {"name", "Tiles"},
        {"width", 10},
        {"height", 6},
        {"data", cells},
        {"properties", {{{"name", "collision"}, {"type", "bool"}, {"value", false}}}}};
    // Cells (1, 1), (2, 1) and (1, 2): their bottom-left corners in world units.
    const std::vector<std::pair<std::string, std::vector<Vector2>>> orders = {
        {"right-down", {{1, 4}, {2, 4}, {1, 3}}},
        {"right-up", {{1, 3}, {1, 4}, {2, 4}}},
        {"left-down", {{2, 4}, {1, 4}, {1, 3}}},
        {"left-up", {{1, 3}, {2, 4}, {1, 4}}},
    };
    // For left-up, rows go from the bottom and each row from the right: (1, 3) comes first, then
    // (2, 4) before (1, 4). The corners are compared unsorted, because their order is what is
    // tested.
    for (const auto& [order, corners] : orders) {
        SCOPED_TRACE(order);
        renderOrder_ = order;
        const MapBuildResult built = build(Json::array({layer}));
        const auto* tiles = built.layers.back().tryGet()->getComponent<TileLayerRenderer>();
        ASSERT_NE(tiles, nullptr);
        std::vector<Vector2> drawn;
        for (const auto& t : tiles->tiles())
            drawn.push_back(t.min);
        EXPECT_EQ(drawn, corners);
    }
}

}  // namespace
}  // namespace engine
