/*
 * Checks the player figure the prefab builds: its components and their settings, its drawing order
 * against water and the death burst, and the reach of its fields by name. Names are tried twice,
 * straight through a type registry and through the properties of a point in a level map. The
 * figure comes either from the fixture's figure() or from the map loader, and physics is stepped
 * before anything that depends on contact is read. The inherited TearDown adds a check of its own:
 * a warning or error in the log fails the test that caused it.
 */
#include "game/characters/player_prefab.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/capsule_collider2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "engine/types/type_registry.hpp"
#include "game/boot/level_map_loader.hpp"
#include "game/characters/character_types.hpp"
#include "game/level/marker_prefabs.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_swap.hpp"
#include "kit/characters/fed_character_controller.hpp"
#include "kit/kit_types.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"
#include "tests/game/characters/player_fixture.hpp"
#include "tests/game/level/level_content.hpp"

namespace game::test {
namespace {

using engine::GameObject;

class PlayerPrefabTest : public PlayerFixture {};

TEST_F(PlayerPrefabTest, BuildsTheWholeFigureOnThePlayerLayer) {
    floor();
    PlayerController* p = figure();
    steps(2);
    GameObject& o = *p->gameObject();
    EXPECT_EQ(o.tag(), "Player");
    EXPECT_EQ(o.layer(), engine::Layers::nameToLayer("Player"));

    auto* body = o.getComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // The controller must hold the body of its own object, because the fixture's body() and
    // settle() read the velocity through this reference.
    EXPECT_EQ(p->rigidbody2D.tryGet(), body);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    // A dynamic capsule that may turn can tip over on a contact, and feet() would then miss its
    // bottom, as it goes straight down from the centre by half the height.
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_TRUE(body->continuous());
    auto* capsule = o.getComponent<engine::CapsuleCollider2D>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->size(), engine::Vector2(PlayerPrefab::kWidth, PlayerPrefab::kHeight));
    EXPECT_FALSE(capsule->isTrigger());

    ASSERT_NE(p->animator.tryGet(), nullptr);
    EXPECT_NE(p->animator->controller(), nullptr) << "animation/player.json is loaded";
    ASSERT_NE(p->model.tryGet(), nullptr);
    EXPECT_TRUE(p->model->valid()) << "skeletons/stickman.json is loaded";
    EXPECT_EQ(p->renderer.tryGet(), p->model.tryGet());
    // The count is asserted before the two entries are indexed.
    ASSERT_EQ(p->runParticle.size(), 2u);
    EXPECT_TRUE(p->runParticle[0]);
    EXPECT_TRUE(p->runParticle[1]);
    ASSERT_TRUE(p->DropParticles);
    EXPECT_FALSE(p->DropParticles->isPlaying()) << "bursts only on a fatal death";

    auto* character = o.getComponent<kit::Character>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->characterType(), kit::CharacterType::Player);
    EXPECT_EQ(character->playerId(), "Player1");
    EXPECT_EQ(character->controller(), o.getComponent<kit::FedCharacterController>());
    // The comparison above also holds when both sides are null, so this has to pass before the
    // controller is dereferenced.
    ASSERT_NE(character->controller(), nullptr);
    EXPECT_FALSE(character->controller()->movesItself());
    auto* swap = o.getComponent<kit::CharacterSwap>();
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->order(), 0);

    settle();
    // feet() is the object's centre less half of kHeight, so a value near 0 shows that the capsule
    // and the floor's top at y = 0 agree. The 0.03 leaves room for the gap physics keeps at a
    // contact.
    EXPECT_NEAR(feet().y, 0.0f, 0.03f) << "the capsule's bottom is the figure's feet";
    EXPECT_TRUE(character->controller()->grounded()) << "the kit sees what the controller sees";
}

// Nothing is stepped here, so the figure does not fall although there is no floor. The test
// compares sorting values alone.
TEST_F(PlayerPrefabTest, WaterCoversTheFigureAndTheDeathBurstFliesOverBoth) {
    PlayerController* p = figure();
    GameObject* pool = GameObject::create("Water");
    MarkerPrefabs::BuildWater(*pool);
    const engine::Renderer* model = p->model.tryGet();
    const engine::Renderer* burst = p->DropParticles.tryGet();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(burst, nullptr);
    // Body, surface, bubbles and the ice, shown or not.
    const auto water = pool->getComponentsInChildren<engine::Renderer>(true);
    // Without the exact count the loop below would pass on an empty list.
    ASSERT_EQ(water.size(), 4u);
    for (const engine::Renderer* w : water) {
        SCOPED_TRACE(w->gameObject()->name());
        // Orders compare within one sorting layer, so the layers have to match before the order
        // means anything. Each pass then proves model below water part below burst.
        EXPECT_EQ(w->sortingLayer(), model->sortingLayer());
        EXPECT_GT(w->sortingOrder(), model->sortingOrder());
        EXPECT_EQ(burst->sortingLayer(), w->sortingLayer());
        EXPECT_GT(burst->sortingOrder(), w->sortingOrder());
    }
}

TEST_F(PlayerPrefabTest, TheControllerIsRegisteredWithEveryConfigurableField) {
    engine::TypeRegistry registry;
    // The figure's kit classes build on the kit's.
    kit::registerKitTypes(registry);
    registerCharacterTypes(registry);
    const engine::TypeInfo* info = registry.find("PlayerController");
    ASSERT_NE(info, nullptr);
    for (const char* field :
         {"animator",         "model",           "renderer",         "speed",
          "jumpForce",        "runParticle",     "groundLayer",      "groundedCastLength",
          "frontCastLength",  "frontCastHeight", "frontCastOffset",  "disableGroundedRayAfterJump",
          "DropParticles",    "DropCount",       "RandDropLifetime", "RandDropSpeed",
          "_gravityModifier", "popSound",        "deadSound",        "jumpSFX",
          "landingSFX"})
        EXPECT_NE(info->field(field), nullptr) << field;

    // Maps set fields by name on the prefab's components.
    floor();
    PlayerController* p = figure();
    // setField answers with an empty string on success and with a message on failure, which is why
    // the refusal further down is tested as not empty.
    EXPECT_EQ(registry.setField(*p, "speed", 9.5), "");
    EXPECT_FLOAT_EQ(p->speed, 9.5f);
    EXPECT_EQ(registry.setField(*p, "groundLayer", nlohmann::json::array({"Platforms"})), "");
    // A list of layer names becomes a bit mask, here with the single bit of "Platforms" set.
    EXPECT_EQ(p->groundMask(), 1u << engine::Layers::nameToLayer("Platforms"));
    EXPECT_NE(registry.setField(*p, "DropCount", "many"), "") << "a bad value is refused";
    // The refused text leaves the number as it was.
    EXPECT_EQ(p->DropCount, 30);
    EXPECT_EQ(registry.call(*p, "SetWin", 2), "");
    EXPECT_TRUE(p->isWin);
}

// A level map's "Player" point: the figure stands where the point is and takes the point's
// properties.
TEST_F(PlayerPrefabTest, AMapPointBecomesAFigureStandingOnIt) {
    LevelContent content;
    auto prefabs = std::make_shared<engine::MapPrefabs>();
    // The figure gets its real builder, while the start and finish points get no more than a tag.
    prefabs->add("Player", &PlayerPrefab::build);
    prefabs->add("Start", [](GameObject& o) { o.setTag("Start"); });
    prefabs->add("Finish", [](GameObject& o) { o.setTag("Finish"); });
    content.writeLevel(1, [](nlohmann::json& map) {
        LevelContent::object(map, 1)["properties"] =
            nlohmann::json::array({{{"name", "speed"}, {"type", "float"}, {"value", 9.0}},
                                   {{"name", "DropCount"}, {"type", "int"}, {"value", 12}}});
    });
    const LevelMapLoader loader(content.root(), content.types, prefabs);
    // The map alone: the level's rig and HUD are not what is tested here.
    LevelMapLoader::Problems problems;
    // The callback holds the loader, the content and the problems by reference, so the scene has
    // to be loaded while these locals are in scope.
    app.scenes().addScene("Level 1", [&](engine::Scene& scene) {
        problems = loader.build(content.levelPath(1), scene);
    });
    app.scenes().loadImmediately("Level 1");
    // A warning does not count against ok(), so this passes although one is expected below.
    EXPECT_TRUE(problems.ok());
    // The test map's tileset picture is not there: said once, and drawn plain.
    ASSERT_EQ(problems.warnings.size(), 1u);
    EXPECT_NE(std::string(problems.warnings[0].what()).find("ground.png"), std::string::npos);

    GameObject* o = GameObject::findWithTag("Player");
    ASSERT_NE(o, nullptr);
    // figure() was not called here, so the fixture's pointer is set by hand, since feet() reads
    // it.
    player = o->getComponent<PlayerController>();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->speed, 9.0f);
    EXPECT_EQ(player->DropCount, 12);
    // The animator has a speed too. The point's 9 must land on the controller and leave this one
    // at 1.
    EXPECT_FLOAT_EQ(o->getComponent<engine::Animator>()->speed(), 1.0f);
    // Fifty steps are one second, at the rate by which settle() counts a hundred as two.
    for (int i = 0; i < 50; ++i)
        steps(1);
    EXPECT_TRUE(player->grounded);
    // The point is at the top of the map's ground row, one unit up.
    EXPECT_NEAR(feet().y, 1.0f, 0.03f);
    EXPECT_NEAR(feet().x, 1.0f, 0.01f);
}

}  // namespace
}  // namespace game::test
