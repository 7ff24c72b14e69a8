/*
 * Checks the game's layer table from two sides: that it holds the names the kit looks up, with its
 * no-collision layer set apart, and that the registered types' field defaults can be written back
 * through the registry while that table is in force. The second test relies on the table the
 * fixture's reset fills in; the first wipes it and fills it again.
 */
#include "game/data/game_layers.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/types/type_registry.hpp"
#include "game/boot/game_types.hpp"
#include "kit/controller/kit_layers.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace game {
namespace {

class GameLayersTest : public engine::test::EngineFixture {
protected:
    GameLayersTest() : EngineFixture(&test::resetProcessState) {}
};

TEST_F(GameLayersTest, TheTableNamesEveryLayerTheKitLooksForAndOneCollidesWithNothing) {
    // Drops the table the fixture's reset already filled, so the checks below rest on this one
    // defineAll call.
    engine::Layers::resetToDefaults();
    GameLayers::defineAll();
    for (const char* name : kit::KitLayers::kAll)
        EXPECT_GE(engine::Layers::nameToLayer(name), 0) << name;
    EXPECT_EQ(engine::Layers::noCollisionLayer(), GameLayers::kNoCollision);
    EXPECT_EQ(engine::Physics2D::collisionMask(GameLayers::kNoCollision), 0u);
    EXPECT_TRUE(engine::Physics2D::layersCollide(GameLayers::kPlayer, GameLayers::kPlatforms));
}

// Defaults are what a map gets when it leaves a field out: a layer name among them that the
// table lacks would be dropped from the mask in every level.
TEST_F(GameLayersTest, EveryDefaultOfEveryGameTypeReadsBackUnderTheTable) {
    engine::TypeRegistry registry;
    GameTypes::registerAll(registry);
    engine::GameObject* o = engine::GameObject::create("Probe");
    o->setActive(false);
    for (const std::string& type : registry.names()) {
        SCOPED_TRACE(type);
        engine::Component* c = registry.create(type, *o);
        // A type the registry gives no component for is passed over, not counted as a failure.
        if (c == nullptr)
            continue;
        // setField answers with an error text, and an empty one means the default was accepted. A
        // failure therefore prints that text with the field, and the trace adds the type.
        for (const engine::FieldInfo& f : registry.fieldsOf(type))
            EXPECT_EQ(registry.setField(*c, f.name, f.defaultValue), "") << f.name;
    }
}

}  // namespace
}  // namespace game
