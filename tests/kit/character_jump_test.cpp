/*
 * Runs a jump request against figures on the ground, in the air and under a fed controller, and
 * checks whether the jump count and upward speed change. For each case the scene is emptied and
 * rebuilt, the figure is assembled while inactive and then switched on, and physics steps surround
 * a single jumpStart call.
 */
#include "kit/characters/character_jump.hpp"

#include <gtest/gtest.h>

#include "kit/characters/character.hpp"
#include "kit/characters/fed_character_controller.hpp"
#include "tests/kit/kit_physics_fixture.hpp"

namespace kit {
namespace {

using engine::GameObject;

class CharacterJumpTest : public test::KitPhysicsFixture {};

TEST_F(CharacterJumpTest, JumpsOnlyFromTheGroundAndOnlyWhenItMovesItself) {
    struct Case {
        const char* name;
        bool fed;
        float startY;
        bool jumps;
    };
    const Case cases[] = {
        {"from the ground", false, 1.05f, true},
        {"not in the air", false, 6.0f, false},
        {"not for a fed figure", true, 1.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearScene();
        ground("Floor", {0, -0.5f}, {20, 1});
        GameObject* o = GameObject::create("Jumper");
        o->setActive(false);
        o->setLayer(layer(KitLayers::kPlayer));
        // The box is 2 high and the floor's top is at y 0, so 1.05 leaves a gap of 0.05 while 6.0
        // leaves 5.
        o->transform().setPosition({0, c.startY, 0});
        o->addComponent<engine::BoxCollider2D>()->setSize({1, 2});
        o->addComponent<Character>();
        if (c.fed)
            o->addComponent<FedCharacterController>()->setGrounded(true);
        else
            o->addComponent<RaycastController>();
        auto* jump = o->addComponent<CharacterJump>();
        jump->setJumpSpeed(10.0f);
        o->setActive(true);
        steps(3);
        jump->jumpStart();
        steps(1);
        EXPECT_EQ(jump->jumpsDone(), c.jumps ? 1 : 0);
        // A fed figure has no RaycastController to ask for its speed.
        if (!c.fed) {
            EXPECT_EQ(o->getComponent<RaycastController>()->speed().y > 0.0f, c.jumps);
        }
        // A dropped request is not kept for later.
        steps(40);
        EXPECT_EQ(jump->jumpsDone(), c.jumps ? 1 : 0);
    }
}

}  // namespace
}  // namespace kit
