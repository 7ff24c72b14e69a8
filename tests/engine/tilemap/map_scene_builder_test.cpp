/*
 * Turns maps given as JSON into scene objects and checks the colliders, drawn tiles, components,
 * field values and errors that come out. Many cases start from build.tmj, change something in its
 * JSON, pass it through TileMapReader and then MapSceneBuilder, and look up the results by object
 * id or layer name. The type registry, prefabs and options are shared through the fixture and must
 * be filled before a map is built. Cases about tileset pictures write small maps and images of
 * their own to a temporary directory.
 */
#include "engine/tilemap/map_scene_builder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/capsule_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/edge_collider2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/polygon_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "engine/tilemap/parallax_background.hpp"
#include "engine/tilemap/tile_layer_renderer.hpp"
#include "engine/tilemap/tile_map_reader.hpp"
#include "engine/tilemap/tile_map_types.hpp"
#include "engine/types/type_registry.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/tilemap/tile_map_test_data.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The names passed to enumField() in TestMover::describe() follow this order; keep the two in
// step.
enum class MoveMode { Once, Loop, PingPong };

// A component with one field of every kind a map property can set.
class TestMover final : public Component {
public:
    // The names given here are the property names a map may use on this component. `sound` is a
    // std::string like `label`, but fileField() makes it take a file property and refuse a plain
    // string, which one of the bad-map cases relies on.
    static void describe(TypeBuilder<TestMover>& t) {
        t.field("speed", &TestMover::speed)
            .field("count", &TestMover::count)
            .field("loop", &TestMover::loop)
            .field("label", &TestMover::label)
            .field("tint", &TestMover::tint)
            .fileField("sound", &TestMover::sound)
            .enumField("mode", &TestMover::mode, {"Once", "Loop", "PingPong"})
            .field("offset", &TestMover::offset)
            .field("target", &TestMover::target)
            .field("path", &TestMover::path);
    }
    // The defaults differ from what the tests expect from the map, such as count 0 against 3, so a
    // property that is not applied shows up.
    float speed = 1.0f;
    int count = 0;
    bool loop = false;
    std::string label;
    Color tint = Color::white();
    std::string sound;
    MoveMode mode = MoveMode::Once;
    Vector2 offset;
    Ref<GameObject> target;
    std::vector<Vector2> path;
};

// Holds a reference to a component and a list of references to objects. The map gives object ids
// for both; for `leader` the builder must also find a TestMover on the object named.
class TestFollower final : public Component {
public:
    static void describe(TypeBuilder<TestFollower>& t) {
        t.field("leader", &TestFollower::leader).field("crowd", &TestFollower::crowd);
    }
    Ref<TestMover> leader;
    std::vector<Ref<GameObject>> crowd;
};

// Registers the types and prefabs the test map names and holds the options and the scene. build()
// runs the reader and the builder; made() and layer() find what came out.
class MapSceneBuilderTest : public test::EngineFixture {
protected:
    MapSceneBuilderTest() {
        Layers::define(9, "Platforms");
        // Class names and Type.field properties are looked up in this registry, so the types a map
        // names have to be in it before build().
        registerPhysicsTypes(types);
        registerRenderTypes(types);
        registerTileMapTypes(types);
        types.add<TestMover>("TestMover");
        types.add<TestFollower>("TestFollower");
        prefabs.add("Player", [](GameObject& o) {
            o.addComponent<Rigidbody2D>();
            o.addComponent<CapsuleCollider2D>();
        });
        prefabs.add("Start", [](GameObject& o) { o.setTag("Start"); });
        // Each of these classes must occur exactly once in a map; none or two is an error. Tests
        // with small maps of their own clear the list.
        options.requiredOnce = {"Player", "Start"};
        options.contentRoot = test::tileMapData();
    }

    static fs::path mapPath() { return test::tileMapData() / "levels" / "build.tmj"; }
    // Parsed anew on each call, so a test may damage its copy freely.
    static Json mapJson() {
        std::ifstream in(mapPath());
        return Json::parse(in);
    }
    // Returns a reference into the map, so changes through it reach the map itself; it stays valid
    // until something is added to that layer's object list. It searches top-level layers, not
    // those inside groups, and throws on an unknown id, so a mistyped id in a test does not pass
    // unnoticed.
    static Json& object(Json& map, int id) {
        for (Json& layer : map["layers"]) {
            if (layer.contains("objects")) {
                for (Json& o : layer["objects"]) {
                    if (o["id"] == id)
                        return o;
                }
            }
        }
        throw std::runtime_error("no object " + std::to_string(id));
    }
    static Json& objects(Json& map) {
        for (Json& layer : map["layers"]) {
            if (layer.contains("objects"))
                return layer["objects"];
        }
        throw std::runtime_error("no object layer");
    }

    // The reader's errors first, as a level loader reports them.
    MapBuildResult build(const Json& map) {
        // The text comes from the changed JSON but the path is that of the real file, so errors
        // name build.tmj.
        TileMapReport report =
            TileMapReader(test::tileMapData()).readAllText(map.dump(), mapPath());
        MapBuildResult r = MapSceneBuilder(types, prefabs, options).build(*report.map, scene);
        r.errors.insert(r.errors.begin(), report.errors.begin(), report.errors.end());
        return r;
    }
    MapBuildResult build() { return build(mapJson()); }

    // Null both for an id without an entry and for an object that no longer exists.
    GameObject* made(const MapBuildResult& r, int id) const {
        const auto it = r.objects.find(id);
        return it == r.objects.end() ? nullptr : it->second.tryGet();
    }
    GameObject* layer(const MapBuildResult& r, const std::string& name) const {
        for (const auto& l : r.layers) {
            if (l && l->name() == name)
                return l.tryGet();
        }
        return nullptr;
    }

    TypeRegistry types;
    MapPrefabs prefabs;
    MapBuildOptions options;
    // Separate from the application's active scene and not made live by these tests, so components
    // are there to inspect but do not run.
    Scene scene{"map", -1};
};

void expectNear(Vector2 got, Vector2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// Makes point lists comparable whatever corner they start at and whichever way they go. It tells
// which corners are present, not the order they are joined in.
std::vector<Vector2> sorted(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return points;
}

TEST_F(MapSceneBuilderTest, SolidTilesMergeIntoOneSeamFreeChainPerRegion) {
    const MapBuildResult r = build();
    ASSERT_TRUE(r.ok()) << r.errors.front().what();
    GameObject* ground = layer(r, "Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->layer(), Layers::nameToLayer("Platforms"));
    // The bottom row and the two-tile step are one region: one closed, one-sided loop around
    // it, corners only. The decoration tile (no `solid`) adds nothing.
    const auto chains = ground->getComponents<EdgeCollider2D>();
    // One chain for the whole region matters: separate boxes per tile would have inner edges that
    // a body sliding along the floor could catch on.
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_TRUE(chains[0]->closed());
    EXPECT_TRUE(chains[0]->oneSided());
    // The row covers x 0..6, y 0..1 and the step x 0..2, y 1..2. Their union is an L with six
    // corners; points such as (1, 0), where two tiles meet on a straight edge, are left out.
    EXPECT_EQ(sorted(chains[0]->points()),
              sorted({{0, 0}, {6, 0}, {6, 1}, {2, 1}, {2, 2}, {0, 2}}));
    // The slope tile has a shape of its own and keeps it, in its cell.
    const auto slopes = ground->getComponents<PolygonCollider2D>();
    ASSERT_EQ(slopes.size(), 1u);
    EXPECT_EQ(sorted(slopes[0]->points()), sorted({{3, 1}, {4, 2}, {4, 1}}));
}

TEST_F(MapSceneBuilderTest, LayerCollisionPropertyOverridesTheTiles) {
    const MapBuildResult r = build();
    // Decor: `collision` false, although its tile is solid.
    GameObject* decor = layer(r, "Decor");
    ASSERT_NE(decor, nullptr);
    EXPECT_TRUE(decor->getComponents<Collider2D>().empty());
    // Walls: hidden, but `collision` true makes its plain tiles solid; not drawn.
    GameObject* walls = layer(r, "Walls");
    ASSERT_NE(walls, nullptr);
    const auto chains = walls->getComponents<EdgeCollider2D>();
    ASSERT_EQ(chains.size(), 1u);
    // One tile wide and two high: the shared edge at y 3 is gone and four corners remain.
    EXPECT_EQ(sorted(chains[0]->points()), sorted({{5, 2}, {6, 2}, {6, 4}, {5, 4}}));
    EXPECT_EQ(walls->getComponent<TileLayerRenderer>(), nullptr);
}

TEST_F(MapSceneBuilderTest, VisibleTileLayersDrawEveryTileInOneRun) {
    const MapBuildResult r = build();
    const auto* tiles = layer(r, "Ground")->getComponent<TileLayerRenderer>();
    ASSERT_NE(tiles, nullptr);
    // Six tiles in the bottom row, two in the step, the slope and the decoration: drawing does not
    // depend on being solid.
    EXPECT_EQ(tiles->tiles().size(), 10u);
    // The tileset picture is missing: the plain look, reported once as a warning.
    ASSERT_EQ(tiles->textures().size(), 1u);
    // The missing picture still has an entry, which is null; its tiles are drawn without it.
    EXPECT_EQ(tiles->textures()[0], nullptr);
    const auto missing = std::count_if(r.warnings.begin(), r.warnings.end(), [](const auto& w) {
        return std::string(w.what()).find("blocks_missing.png") != std::string::npos;
    });
    EXPECT_EQ(missing, 1);
    // Bottom-left cell, world units with y up.
    const auto bottomLeft = std::find_if(tiles->tiles().begin(), tiles->tiles().end(),
                                         [](const auto& t) { return t.min == Vector2(0, 0); });
    ASSERT_NE(bottomLeft, tiles->tiles().end());
    EXPECT_EQ(bottomLeft->max, Vector2(1, 1));
    // Map layers draw under objects, bottom layer first.
    const auto* decor = layer(r, "Decor")->getComponent<TileLayerRenderer>();
    const auto* sky = layer(r, "Sky")->getComponent<TileLayerRenderer>();
    // A lower order is drawn earlier. Staying below 0 puts the map behind objects whose order is
    // 0.
    EXPECT_LT(sky->sortingOrder(), tiles->sortingOrder());
    EXPECT_LT(tiles->sortingOrder(), decor->sortingOrder());
    EXPECT_LT(decor->sortingOrder(), 0);
    DrawList list;
    const_cast<TileLayerRenderer*>(tiles)->draw(list);
    // All ten tiles share one texture entry, so they fit in one run; two triangles each make 20.
    EXPECT_EQ(list.runs().size(), 1u);
    EXPECT_EQ(list.triangleCount(), 20u);
}

TEST_F(MapSceneBuilderTest, ImageLayersKeepTheirParallax) {
    const MapBuildResult r = build();
    GameObject* sky = layer(r, "Sky");
    ASSERT_NE(sky, nullptr);
    const auto* parallax = sky->getComponent<ParallaxBackground>();
    ASSERT_NE(parallax, nullptr);
    // A factor of 1 is that of an ordinary layer: the sky lags behind across but moves with the
    // map up and down.
    EXPECT_EQ(parallax->factor, Vector2(0.5f, 1.0f));
    EXPECT_TRUE(parallax->repeatX);
    EXPECT_FALSE(parallax->repeatY);
    // Its top-left corner is the map's top-left corner.
    expectNear(Vector2(sky->transform().position()), {0, 4}, "sky");
}

TEST_F(MapSceneBuilderTest, EachShapeGivesItsCollider) {
    const MapBuildResult r = build();
    ASSERT_TRUE(r.ok()) << r.errors.front().what();
    // Rectangle: a box the object's size, the object at its centre.
    GameObject* crate = made(r, 3);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->name(), "Crate");
    expectNear(Vector2(crate->transform().position()), {3, 3.5f}, "crate");
    ASSERT_NE(crate->getComponent<BoxCollider2D>(), nullptr);
    expectNear(crate->getComponent<BoxCollider2D>()->size(), {2, 1}, "crate size");
    // Ellipse as wide as tall: a circle.
    ASSERT_NE(made(r, 4)->getComponent<CircleCollider2D>(), nullptr);
    EXPECT_FLOAT_EQ(made(r, 4)->getComponent<CircleCollider2D>()->radius(), 0.5f);
    expectNear(Vector2(made(r, 4)->transform().position()), {0.5f, 3.5f}, "ball");
    // Polygon: points in the object's space, y up, the object at the first point.
    const auto* ramp = made(r, 5)->getComponent<PolygonCollider2D>();
    ASSERT_NE(ramp, nullptr);
    expectNear(Vector2(made(r, 5)->transform().position()), {3, 1}, "ramp");
    EXPECT_EQ(ramp->points(), (std::vector<Vector2>{{0, 0}, {2, 0}, {2, 1}}));
    // Polyline: an open chain.
    const auto* rail = made(r, 6)->getComponent<EdgeCollider2D>();
    ASSERT_NE(rail, nullptr);
    EXPECT_FALSE(rail->closed());
    // Tiled's y grows downwards, so the last point, which lies below the first in the map, comes
    // out with a negative y.
    EXPECT_EQ(rail->points(), (std::vector<Vector2>{{0, 0}, {1, 0}, {2, -1}}));
    // Points place an object and give it no collider.
    EXPECT_EQ(made(r, 2)->getComponent<Collider2D>(), nullptr);
    // A rotated box: Tiled turns clockwise on screen about the top-left corner.
    GameObject* gate = made(r, 9);
    ASSERT_NE(gate->getComponent<BoxCollider2D>(), nullptr);
    expectNear(gate->getComponent<BoxCollider2D>()->size(), {1, 2}, "gate size");
    // A quarter turn clockwise is -90 degrees, read back as 270 because engine angles grow
    // anticlockwise.
    EXPECT_NEAR(gate->transform().eulerAngles().z, 270.0f, 1e-3f);
    // The top-left corner is at (5, 4). Turned about it, the box reaches 2 units left and 1 down,
    // so its centre is (5 - 1, 4 - 0.5). Unturned, the centre would be (5.5, 3).
    expectNear(Vector2(gate->transform().position()), {4, 3.5f}, "gate");
}

TEST_F(MapSceneBuilderTest, ClassesNamePrefabsOrComponentTypes) {
    const MapBuildResult r = build();
    ASSERT_TRUE(r.ok()) << r.errors.front().what();
    GameObject* hero = made(r, 1);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name(), "Hero");
    EXPECT_NE(hero->getComponent<Rigidbody2D>(), nullptr);
    // A point keeps the prefab's own collider size.
    EXPECT_EQ(hero->getComponent<CapsuleCollider2D>()->size(), Vector2(0.5f, 1.0f));
    // "Type.field" adds a second component and sets it.
    ASSERT_NE(hero->getComponent<TestMover>(), nullptr);
    // The prefab adds no TestMover, so both the component and the 2.5 in place of its default 1
    // come from the property.
    EXPECT_FLOAT_EQ(hero->getComponent<TestMover>()->speed, 2.5f);
    // Unnamed objects take their class as name.
    EXPECT_EQ(made(r, 2)->name(), "Start");
    EXPECT_EQ(made(r, 2)->tag(), "Start");
    // A class naming a collider type: the shape sizes it, properties set it.
    EXPECT_TRUE(made(r, 9)->getComponent<BoxCollider2D>()->isTrigger());
    EXPECT_EQ(made(r, 9)->tag(), "Finish");
}

TEST_F(MapSceneBuilderTest, PropertiesSetFieldsOfEveryType) {
    const MapBuildResult r = build();
    ASSERT_TRUE(r.ok()) << r.errors.front().what();
    const auto* saw = made(r, 7)->getComponent<TestMover>();
    ASSERT_NE(saw, nullptr);
    EXPECT_FLOAT_EQ(saw->speed, 1.5f);
    EXPECT_EQ(saw->count, 3);
    EXPECT_TRUE(saw->loop);
    EXPECT_EQ(saw->label, "saw");
    EXPECT_EQ(saw->mode, MoveMode::PingPong);
    EXPECT_EQ(saw->tint, Color(0, 1, 0, 1));
    EXPECT_EQ(saw->offset, Vector2(0.5f, -1));
    // File properties become content paths.
    EXPECT_EQ(saw->sound, "sounds/saw.wav");
    // A polyline fills a point-list field named "path", in the object's space.
    EXPECT_EQ(saw->path, (std::vector<Vector2>{{0, 0}, {2, 0}}));
    // Object references resolve to the objects made for them, whatever their order.
    EXPECT_EQ(saw->target.tryGet(), made(r, 1));
    const auto* chaser = made(r, 8)->getComponent<TestFollower>();
    // The map gives the leader as an object id, but the field wants a TestMover, so the reference
    // ends at that component of object 7.
    EXPECT_EQ(chaser->leader.tryGet(), saw);
    // A class property named after a component type sets its fields (and adds it).
    const auto* box = made(r, 8)->getComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FLOAT_EQ(box->friction(), 0.1f);
    // The box takes its size from the object's shape, although a class property added it and not
    // the object's own class.
    expectNear(box->size(), {1, 1}, "chaser box");
}

TEST_F(MapSceneBuilderTest, AListOfReferencesIsWrittenAsJsonIds) {
    Json map = mapJson();
    object(map, 8)["properties"].push_back(
        {{"name", "crowd"}, {"type", "string"}, {"value", "[7, 1, 7]"}});
    const MapBuildResult r = build(map);
    ASSERT_TRUE(r.ok()) << r.errors.front().what();
    const auto& crowd = made(r, 8)->getComponent<TestFollower>()->crowd;
    ASSERT_EQ(crowd.size(), 3u);
    EXPECT_EQ(crowd[0].tryGet(), made(r, 7));
    EXPECT_EQ(crowd[1].tryGet(), made(r, 1));
    EXPECT_EQ(crowd[2].tryGet(), made(r, 7)) << "in the order written, repeats kept";
}

TEST_F(MapSceneBuilderTest, NothingRunsUntilTheSceneGoesLive) {
    const MapBuildResult r = build();
    EXPECT_FALSE(made(r, 3)->getComponent<BoxCollider2D>()->isLive());
    EXPECT_FALSE(scene.live());
}

// Each case breaks the good map in one way; every error names the file, the object and the
// property.
TEST_F(MapSceneBuilderTest, BadMapsAreRefusedNamingObjectAndProperty) {
    // An objectId of -1 means the error belongs to the map as a whole; an empty property means it
    // concerns no single property. `message` need only be part of the error's text.
    struct Case {
        const char* label;
        std::function<void(Json&)> breakIt;
        int objectId;
        const char* property;
        const char* message;
    };
    // Changes type and value of a property the object already has, else appends it. Appending in
    // both cases would leave two entries of one name, which is a different fault from the one
    // meant.
    auto setProperty = [](Json& o, const char* name, const char* type, Json value) {
        for (Json& p : o["properties"]) {
            if (p["name"] == name) {
                p["type"] = type;
                p["value"] = value;
                return;
            }
        }
        o["properties"].push_back({{"name", name}, {"type", type}, {"value", value}});
    };
    // Blanking a class, as the missing Player and Start cases do, leaves the object in the map.
    // Removing object 1 would also break the reference that object 7 has to it and so give a
    // second error.
    const Case cases[] = {
        {"unknown class", [](Json& m) { object(m, 3)["type"] = "Crate"; }, 3, "",
         "unknown class 'Crate'"},
        {"unknown property", [&](Json& m) { setProperty(object(m, 7), "sped", "float", 2.0); }, 7,
         "sped", "unknown property"},
        {"unknown component type",
         [&](Json& m) { setProperty(object(m, 7), "Rocket.speed", "float", 2.0); }, 7,
         "Rocket.speed", "no component type 'Rocket'"},
        {"unknown field of a named type",
         [&](Json& m) { setProperty(object(m, 1), "TestMover.sped", "float", 2.0); }, 1,
         "TestMover.sped", "TestMover has no field 'sped'"},
        {"string for a float",
         [&](Json& m) { setProperty(object(m, 7), "speed", "string", "fast"); }, 7, "speed",
         "wrong type"},
        {"float for an int", [&](Json& m) { setProperty(object(m, 7), "count", "float", 2.5); }, 7,
         "count", "wrong type"},
        {"int for a bool", [&](Json& m) { setProperty(object(m, 7), "loop", "int", 1); }, 7, "loop",
         "wrong type"},
        {"object for a string", [&](Json& m) { setProperty(object(m, 7), "label", "object", 1); },
         7, "label", "wrong type"},
        {"string for a file",
         [&](Json& m) { setProperty(object(m, 7), "sound", "string", "a.wav"); }, 7, "sound",
         "wrong type"},
        {"unknown enum name",
         [&](Json& m) { setProperty(object(m, 7), "mode", "string", "Bounce"); }, 7, "mode",
         "Bounce"},
        {"bad JSON for a vector",
         [&](Json& m) { setProperty(object(m, 7), "offset", "string", "[1,"); }, 7, "offset",
         "as JSON"},
        {"JSON nested 200000 deep for a list",
         [&](Json& m) {
             // The opening brackets fill columns 1 to 200000 of the value. The 257th is the first
             // past the limit of 256, hence 1:257 in the message. The limit stops parsing long
             // before such a depth could use up the stack of a recursive parser.
             setProperty(object(m, 7), "path", "string",
                         std::string(200000, '[') + std::string(200000, ']'));
         },
         7, "path", "(the value:1:257: nested deeper than 256 levels)"},
        {"dangling reference", [&](Json& m) { setProperty(object(m, 8), "leader", "object", 99); },
         8, "leader", "refers to object 99, which is not in the map"},
        {"dangling reference in a list",
         [&](Json& m) { setProperty(object(m, 8), "crowd", "string", "[1, 99]"); }, 8, "crowd",
         "element 1: no object with id 99"},
        {"list of references not written as JSON",
         [&](Json& m) { setProperty(object(m, 8), "crowd", "string", "1, 7"); }, 8, "crowd",
         "as JSON"},
        {"reference to an object without the component",
         [&](Json& m) { setProperty(object(m, 8), "leader", "object", 3); }, 8, "leader",
         "has no TestMover"},
        {"unknown physics layer",
         [&](Json& m) { setProperty(object(m, 3), "layer", "string", "Lava"); }, 3, "layer",
         "physics layer"},
        {"missing Player", [](Json& m) { object(m, 1)["type"] = ""; }, -1, "",
         "no object of class 'Player'"},
        {"missing Start", [](Json& m) { object(m, 2)["type"] = ""; }, -1, "",
         "no object of class 'Start'"},
        {"second Player",
         [](Json& m) {
             // Copied first, so that what is appended does not refer into the array that is
             // growing. The new id leaves the class as the fault under test.
             Json copy = object(m, 1);
             copy["id"] = 15;
             objects(m).push_back(copy);
         },
         15, "", "a second object of class 'Player' (the first is object 1)"},
    };
    for (const Case& c : cases) {
        Json map = mapJson();
        c.breakIt(map);
        const MapBuildResult r = build(map);
        // Exactly one error: a fault must not set off further reports about things that depend on
        // it. ASSERT is used because errors[0] is read next.
        ASSERT_EQ(r.errors.size(), 1u)
            << c.label << ": " << (r.errors.empty() ? "" : r.errors[0].what());
        const TileMapError& e = r.errors[0];
        EXPECT_EQ(e.file(), mapPath()) << c.label;
        EXPECT_EQ(e.place().objectId, c.objectId) << c.label;
        EXPECT_EQ(e.place().property, c.property) << c.label;
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
            << c.label << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find("build.tmj"), std::string::npos) << c.label;
        // The case with nested brackets has a value of 400000 characters, which must not end up in
        // the message.
        EXPECT_LT(std::string(e.what()).size(), 400u) << c.label << ": quotes a short excerpt";
    }
}

TEST_F(MapSceneBuilderTest, EveryErrorOfAMapIsReportedInOnePass) {
    Json map = mapJson();
    // Three faults of different kinds: an unknown class, a reference to an object that does not
    // exist and a required class that no object has. Stopping at the first would give 1.
    object(map, 3)["type"] = "Crate";
    object(map, 8)["properties"][0]["value"] = 99;
    object(map, 2)["type"] = "";
    const MapBuildResult r = build(map);
    EXPECT_EQ(r.errors.size(), 3u);
}

TEST_F(MapSceneBuilderTest, TilesetPicturesAreCutIntoCellsWithTheirFlips) {
    const fs::path dir =
        fs::temp_directory_path() / ("ink-map-build-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<Color32> pixels(64 * 32, Color32{255, 0, 0, 255});
    ImageFile::savePng(dir / "two.png", 64, 32, pixels);
    const Json map = {{"type", "map"},
                      {"orientation", "orthogonal"},
                      {"infinite", false},
                      {"width", 2},
                      {"height", 1},
                      {"tilewidth", 32},
                      {"tileheight", 32},
                      {"tilesets",
                       {{{"firstgid", 1},
                         {"name", "two"},
                         {"image", "two.png"},
                         {"imagewidth", 64},
                         {"imageheight", 32},
                         {"columns", 2},
                         {"tilecount", 2},
                         {"tilewidth", 32},
                         {"tileheight", 32}}}},
                      {"layers",
                       {{{"type", "tilelayer"},
                         {"id", 1},
                         {"name", "Art"},
                         {"width", 2},
                         {"height", 1},
                         {"visible", true},
                         {"opacity", 1},
                         {"x", 0},
                         {"y", 0},
                         // The second tile flipped horizontally.
                         {"data", {1u, 2u | 0x80000000u}}}}}};
    options.requiredOnce.clear();
    TileMapReport report = TileMapReader(dir).readAllText(map.dump(), dir / "two.tmj");
    ASSERT_TRUE(report.ok()) << report.errors.front().what();
    const MapBuildResult r = MapSceneBuilder(types, prefabs, options).build(*report.map, scene);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.warnings.empty());
    auto* art = layer(r, "Art")->getComponent<TileLayerRenderer>();
    ASSERT_EQ(art->textures().size(), 1u);
    ASSERT_NE(art->textures()[0], nullptr);
    ASSERT_EQ(art->tiles().size(), 2u);
    const auto& second = art->tiles()[1];
    // Tile 2 is the right-hand 32 of 64 pixels, u 0.5..1. The flip is kept as a flag and leaves
    // these coordinates as they are.
    EXPECT_EQ(second.uv0, Vector2(0.5f, 0.0f));
    EXPECT_EQ(second.uv1, Vector2(1.0f, 1.0f));
    EXPECT_TRUE(second.flipHorizontal);
    // Drawn mirrored: its left edge shows the picture's right edge.
    DrawList list;
    art->draw(list);
    // Four vertices per tile, so the second tile starts at index 4. Its first two vertices are the
    // left and right ends of one edge; the flip turns their u from 0.5, 1 into 1, 0.5.
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_FLOAT_EQ(list.vertices()[4].u, 1.0f);
    EXPECT_FLOAT_EQ(list.vertices()[5].u, 0.5f);
    fs::remove_all(dir);
}

// The tileset says its picture is 64 x 32; what is read decides. Tiles past the real picture
// are refused once per tileset, by the game and the content check alike.
TEST_F(MapSceneBuilderTest, TilesReachingPastTheRealPictureAreRefused) {
    const fs::path dir =
        fs::temp_directory_path() / ("ink-map-picture-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* name;
        int pictureWidth, pictureHeight;
        const char* error;  // empty: accepted
    };
    // What counts is whether the cells fit: 2 columns of 32 reach 64. A picture 80 wide has room
    // to spare, one 48 wide cuts through the second tile, and one 16 high cuts through the row.
    const Case cases[] = {
        {"as stated", 64, 32, ""},
        {"larger than stated", 80, 40, ""},
        {"narrower", 48, 32,
         "two.png: its 2 columns and 1 rows of 32 x 32 pixels (margin 0, spacing 0) reach 64 x 32 "
         "pixels, past the picture of 48 x 32"},
        {"one row short", 64, 16, "past the picture of 64 x 16"},
    };
    options.requiredOnce.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the same file for each case while the size stated in the map stays 64 x 32,
        // so the outcome depends on the picture alone.
        ImageFile::savePng(dir / "two.png", c.pictureWidth, c.pictureHeight,
                           std::vector<Color32>(static_cast<std::size_t>(c.pictureWidth) *
                                                    static_cast<std::size_t>(c.pictureHeight),
                                                Color32{255, 0, 0, 255}));
        const Json map = Json::parse(R"({
            "type": "map", "width": 2, "height": 1, "tilewidth": 32, "tileheight": 32,
            "tilesets": [{"firstgid": 1, "name": "two", "image": "two.png", "imagewidth": 64,
                          "imageheight": 32, "columns": 2, "tilecount": 2, "tilewidth": 32,
                          "tileheight": 32}],
            "layers": [
                {"type": "tilelayer", "id": 1, "name": "Art", "width": 2, "height": 1,
                 "data": [1, 2]},
                {"type": "objectgroup", "id": 2, "name": "Things",
                 "objects": [{"id": 1, "gid": 2, "width": 32, "height": 32}]}]})");
        TileMapReport report = TileMapReader(dir).readAllText(map.dump(), dir / "two.tmj");
        // The reader accepts all of these maps; the mismatch shows up in the builder, which has
        // the real picture to compare with.
        ASSERT_TRUE(report.ok()) << report.errors.front().what();
        Scene scratch("picture", -1);
        const MapBuildResult r =
            MapSceneBuilder(types, prefabs, options).build(*report.map, scratch);
        if (*c.error == '\0') {
            EXPECT_TRUE(r.ok()) << r.errors.front().what();
        } else {
            // The layer and the tile object use the same set: one report.
            ASSERT_EQ(r.errors.size(), 1u);
            EXPECT_NE(r.errors[0].message().find(c.error), std::string::npos) << r.errors[0].what();
            EXPECT_EQ(r.errors[0].place().describe(), "tileset 'two'");
        }
        scratch.unload();
    }
    fs::remove_all(dir);
}

// Every number of the map swapped for one far out of range, one at a time: the map is refused or
// built, and neither way ends on a sanitizer report (an int overflow, a float too big for an int).
TEST_F(MapSceneBuilderTest, HugeNumbersAnywhereAreRefusedOrBuiltWithoutOverflow) {
    const Json original = mapJson();
    // flatten() gives one entry per leaf, keyed by its JSON pointer, such as /layers/0/id. The
    // same pointer is used below to replace the value at that place.
    const Json leaves = original.flatten();
    // Values near and past the limits of 32-bit integers, signed and unsigned, and doubles: 2.4e12
    // fits a float but not an int, 1e300 fits neither.
    const std::vector<Json> huge{Json(1000000000), Json(1u << 30),      Json(-2147483648LL),
                                 Json(2.4e12),     Json(4294967295ULL), Json(1e300),
                                 Json(-1e300)};
    options.requiredOnce.clear();
    std::size_t refused = 0;
    for (const auto& [pointer, value] : leaves.items()) {
        if (!value.is_number())
            continue;
        for (const Json& replacement : huge) {
            SCOPED_TRACE(pointer + " = " + replacement.dump());
            Json damaged = original;
            damaged[Json::json_pointer(pointer)] = replacement;
            Scene scratch("huge", -1);
            TileMapReport report =
                TileMapReader(test::tileMapData()).readAllText(damaged.dump(), mapPath());
            // A map is expected even when the reader reports errors, and it is built all the same,
            // so the builder meets the damaged number too.
            ASSERT_TRUE(report.map.has_value());
            const MapBuildResult r =
                MapSceneBuilder(types, prefabs, options).build(*report.map, scratch);
            if (!report.ok() || !r.ok()) {
                ++refused;
            } else {
                // A map accepted with a huge number must still have usable bounds, not infinity or
                // NaN.
                EXPECT_TRUE(std::isfinite(r.bounds.max.x) && std::isfinite(r.bounds.max.y));
            }
            scratch.unload();
        }
    }
    // Guards against a run that proves nothing, such as one where no number was replaced or no
    // damage was noticed.
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace engine
