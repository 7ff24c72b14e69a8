/*
 * Checks that map markers come out of the level builder with the right components, tags, sizes and
 * property values. Each build goes through the whole path: the map text is read from disk,
 * optionally edited, parsed by the map reader and turned into objects in the active scene by the
 * scene builder. The type and prefab registries have to be filled before that, which the fixture's
 * constructor does. The tests then fetch objects from the result by number and inspect them, or
 * read the errors the build collected.
 */
#include "game/level/marker_prefabs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/scene.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "engine/tilemap/map_scene_builder.hpp"
#include "engine/tilemap/tile_map_reader.hpp"
#include "engine/types/type_registry.hpp"
#include "game/boot/game_types.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/finish.hpp"
#include "game/level/start_board.hpp"
#include "game/level/stickman_killzone.hpp"
#include "game/level/stickman_water.hpp"
#include "tests/game/level/marker_fixture.hpp"

namespace game {
namespace {

class MarkerPrefabsTest : public test::MarkerFixture {
protected:
    MarkerPrefabsTest() {
        GameTypes::registerAll(types);
        MarkerPrefabs::registerAll(prefabs);
    }

    // The snippet of a level with every marker; `edit` changes its text first.
    engine::MapBuildResult build(const std::string& from = {}, const std::string& to = {}) {
        const auto file = std::filesystem::path(INK_LEVEL_TEST_DATA) / "markers" / "markers.tmj";
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // With the default empty `from` the map stays as it is on disk. Otherwise the first match
        // alone is replaced, and a `from` that no longer occurs in the file makes replace() throw,
        // so the test cannot quietly run on an unedited map.
        if (!from.empty())
            text.replace(text.find(from), from.size(), to);
        // The file's path goes in beside the text because the text may have been edited in memory;
        // the error test expects the file name in the message.
        const engine::TileMap map = engine::TileMapReader(file.parent_path()).readText(text, file);
        return engine::MapSceneBuilder(types, prefabs).build(map, *app.scenes().activeScene());
    }
    // Searches direct children and returns the first match. Callers use the result unchecked, so a
    // renamed child crashes the test instead of failing an expectation.
    static engine::GameObject* child(engine::GameObject* o, const std::string& name) {
        for (const auto& c : o->children()) {
            if (c->name() == name)
                return c.get();
        }
        return nullptr;
    }

    // Fresh for each test, since gtest constructs a new fixture object per test.
    engine::TypeRegistry types;
    engine::MapPrefabs prefabs;
};

// The lava's string for a bool field is wrong: left out until the last test.
const std::string kBadFatal = R"("type": "string", "value": "yes")";
// Same length of meaning, right type: swapping it in lets object 6 build with `fatal` false, which
// the first test checks.
const std::string kGoodFatal = R"("type": "bool", "value": false)";

TEST_F(MarkerPrefabsTest, EveryMarkerIsBuiltFromTheMapWithItsProperties) {
    engine::MapBuildResult result = build(kBadFatal, kGoodFatal);
    // The streamed message is evaluated on failure alone, so front() is not called on an empty
    // error list.
    ASSERT_TRUE(result.ok()) << result.errors.front().what();
    frame();

    engine::GameObject* start = result.objects.at(1).get();
    EXPECT_EQ(start->tag(), "Start");
    EXPECT_NE(start->getComponent<StartBoard>()->levelName->text(), "");
    EXPECT_FLOAT_EQ(start->transform().position().y, 1.0f) << "standing on its point";

    auto* checkpoint = result.objects.at(2)->getComponent<Checkpoint>();
    EXPECT_EQ(checkpoint->activeSprite, "coin");
    EXPECT_TRUE(checkpoint->getComponent<engine::CircleCollider2D>()->isTrigger());

    engine::GameObject* spikes = result.objects.at(3).get();
    EXPECT_TRUE(spikes->getComponent<StickmanKillzone>()->fatal);
    EXPECT_FALSE(result.objects.at(6)->getComponent<StickmanKillzone>()->fatal);
    auto* spikeBox = spikes->getComponent<engine::BoxCollider2D>();
    EXPECT_EQ(spikeBox->size(), (engine::Vector2{3.0f, 0.5f}));
    // Half-unit spikes along the bottom of the three-unit box.
    engine::GameObject* row = child(spikes, "Spikes");
    // Spikes 0.5 wide across a box 3.0 wide make 3.0 / 0.5 = 6 along the row.
    EXPECT_EQ(row->getComponent<engine::SpriteRenderer>()->size(), (engine::Vector2{6.0f, 1.0f}));
    // The box is 0.5 high around its centre, so its bottom edge lies at -0.5 / 2 = -0.25.
    EXPECT_FLOAT_EQ(row->transform().localPosition().y, -0.25f);

    engine::GameObject* pool = result.objects.at(4).get();
    EXPECT_EQ(pool->tag(), "Water");
    auto* water = pool->getComponent<StickmanWater>();
    EXPECT_EQ(water->OderPlayerType, 1);
    EXPECT_TRUE(pool->getComponent<engine::BoxCollider2D>()->isTrigger());
    EXPECT_EQ(pool->getComponent<engine::BoxCollider2D>()->size(), (engine::Vector2{6.0f, 2.0f}));
    EXPECT_EQ(child(pool, "Body")->getComponent<engine::SpriteRenderer>()->size(),
              (engine::Vector2{6.0f, 2.0f}));
    auto* surface = child(pool, "Surface")->getComponent<engine::LineRenderer>();
    EXPECT_EQ(surface->getPosition(1).x - surface->getPosition(0).x, 6.0f);
    // The pool is 2.0 high around its centre, which puts the water line at 2.0 / 2 = 1.0.
    EXPECT_FLOAT_EQ(surface->transform().localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(child(pool, "Bubbles")->getComponent<engine::ParticleSystem>()->shape.boxSize.x,
                    6.0f);
    // Asserted, not expected, because the next lines go through this reference. The ice exists
    // from the start but stays inactive until SetFrozen(true).
    ASSERT_FALSE(water->frozenSurface.empty());
    EXPECT_FALSE(water->frozenSurface->activeSelf());
    water->SetFrozen(true);
    frame();
    EXPECT_EQ(water->frozenSurface->getComponent<engine::BoxCollider2D>()->size().x, 6.0f)
        << "the ice covers the whole pool";

    auto* finish = result.objects.at(5)->getComponent<Finish>();
    EXPECT_EQ(finish->celebrationSFXs, (std::vector<std::string>{"sfx_coin", "sfx_star"}));
    EXPECT_EQ(finish->confetti.size(), 3u);
    EXPECT_FALSE(finish->flagPole.empty());
}

TEST_F(MarkerPrefabsTest, AWrongPropertyTypeIsReportedWithTheObject) {
    engine::MapBuildResult result = build();
    // The unedited map must give exactly one error, so this also proves that the other markers'
    // properties are accepted.
    ASSERT_EQ(result.errors.size(), 1u);
    const std::string what = result.errors.front().what();
    EXPECT_NE(what.find("markers.tmj"), std::string::npos) << what;
    EXPECT_NE(what.find("fatal"), std::string::npos) << what;
    // 6 is the number under which the first test finds this same object.
    EXPECT_NE(what.find('6'), std::string::npos) << what;
}

TEST_F(MarkerPrefabsTest, EachMarkerClassHasABuilder) {
    // The whole list is compared, in alphabetical order, so a builder added or removed has to be
    // reflected here.
    EXPECT_EQ(prefabs.names(), (std::vector<std::string>{"Checkpoint", "Finish", "Start",
                                                         "StickmanKillzone", "StickmanWater"}));
}

}  // namespace
}  // namespace game
