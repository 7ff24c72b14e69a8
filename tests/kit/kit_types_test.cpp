/*
 * Creates kit components by type name and sets their fields from JSON values, the way content
 * does, then reads the results through the typed getters. The fixture fills its own registry with
 * the kit's types, and both tests go through that registry to create, configure and call. Each
 * test puts its components on one inactive object, so values are set before activation. A setter
 * or call reports success as an empty string and failure as a message, which is why so many checks
 * compare with "".
 */
#include "kit/kit_types.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/types/type_registry.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_swap.hpp"
#include "kit/controller/raycast_controller.hpp"
#include "kit/fader/screen_fader.hpp"
#include "kit/input/touch_button.hpp"
#include "kit/items/magnetic_item.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "kit/sandbox/sandbox_layers.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit {
namespace {

class KitTypesTest : public engine::test::EngineFixture {
protected:
    KitTypesTest() : EngineFixture(&test::resetProcessState) {
        registerKitTypes(registry);
        // The movers' test names a layer in obstacleLayers, so the kit's layer names must be in
        // the table first.
        SandboxLayers::defineMissing();
    }
    engine::TypeRegistry registry;
};

TEST_F(KitTypesTest, ContentCreatesAndConfiguresKitComponents) {
    auto* o = engine::GameObject::create("Built");
    // Kept inactive until the fields are set: startCovered has to be in place when the fader goes
    // active for its alpha to read 1 afterwards.
    o->setActive(false);
    for (const char* name : {"ScreenFader", "SoundManager", "InputManager", "Character", "Health",
                             "AIBrain", "FedCharacterController", "CharacterHorizontalMovement",
                             "CharacterSwap", "CharacterSwapManager", "TouchButton", "Joystick"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(registry.create(name, *o), nullptr);
    }
    auto* fader = o->getComponent<ScreenFader>();
    EXPECT_EQ(registry.setField(*fader, "id", 4), "");
    EXPECT_EQ(registry.setField(*fader, "startCovered", true), "");
    auto* character = o->getComponent<Character>();
    // Enum fields take the enumerator's name as a string; the getter below shows the value it was
    // turned into.
    EXPECT_EQ(registry.setField(*character, "characterType", "Player"), "");
    auto* swap = o->getComponent<CharacterSwap>();
    EXPECT_EQ(registry.setField(*swap, "order", 2), "");
    auto* touch = o->getComponent<TouchButton>();
    EXPECT_EQ(registry.setField(*touch, "action", "RightArrow"), "");
    EXPECT_EQ(touch->action(), TouchButton::Action::RightArrow);
    o->setActive(true);
    EXPECT_EQ(fader->id(), 4);
    EXPECT_FLOAT_EQ(fader->alpha(), 1.0f);
    EXPECT_EQ(character->characterType(), CharacterType::Player);
    EXPECT_EQ(swap->order(), 2);

    // Bad values are reported with the field, and leave it as it was.
    const std::string error = registry.setField(*character, "characterType", "Robot");
    EXPECT_NE(error.find("characterType"), std::string::npos) << error;
    EXPECT_EQ(character->characterType(), CharacterType::Player);
    // Methods are called by their content name. The empty result says the call went through; the
    // effect of the swap is not checked here.
    EXPECT_EQ(registry.call(*swap, "SwapToThisCharacter"), "");
}

TEST_F(KitTypesTest, ContentConfiguresTheMoversAndBaseComponents) {
    auto* o = engine::GameObject::create("Level piece");
    // This object stays inactive to the end, so the getters below show what setField stored and
    // nothing that activation did.
    o->setActive(false);
    for (const char* name : {"RaycastController", "CharacterJump", "ScreenFaderRenderer",
                             "FeedbackPlayer", "ItemPicker", "PickableItem", "Jumper",
                             "KillOnTouch", "MagneticItem", "Pushable", "PathMovingPlatform"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(registry.create(name, *o), nullptr);
    }
    auto* mover = o->getComponent<RaycastController>();
    EXPECT_EQ(registry.setField(*mover, "maxSlopeAngle", 30.0), "");
    // Layers are given as a list of names, not as a bit mask. Just the empty result is checked;
    // the mask isn't read back.
    EXPECT_EQ(registry.setField(*mover, "obstacleLayers", nlohmann::json::array({"Platforms"})),
              "");
    auto* path = o->getComponent<PathMovingPlatform>();
    EXPECT_EQ(registry.setField(*path, "cycleOption", "Loop"), "");
    // Each inner pair becomes one point, so the list gives two points and the second is (3, 1).
    EXPECT_EQ(registry.setField(*path, "pathPoints", nlohmann::json::parse("[[0, 0], [3, 1]]")),
              "");
    auto* magnet = o->getComponent<MagneticItem>();
    EXPECT_EQ(registry.setField(*magnet, "typeId", 2), "");
    EXPECT_FLOAT_EQ(mover->maxSlopeAngle(), 30.0f);
    EXPECT_EQ(path->cycleOption(), CycleOption::Loop);
    // Stops the test on a wrong size, since the next line indexes the second point.
    ASSERT_EQ(path->pathPoints().size(), 2u);
    EXPECT_EQ(path->pathPoints()[1], engine::Vector2(3, 1));
    EXPECT_EQ(magnet->typeId(), 2);
    const std::string error = registry.setField(*path, "cycleOption", "Sideways");
    EXPECT_NE(error.find("cycleOption"), std::string::npos) << error;
    EXPECT_EQ(registry.call(*path, "MoveTowardsEnd"), "");
}

}  // namespace
}  // namespace kit
