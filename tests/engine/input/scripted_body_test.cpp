#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "tests/engine/input/input_fixture.hpp"

namespace engine {
namespace {

// Runs on a physics body the way a player figure does: the horizontal axis sets the speed each
// frame, jump pushes it up.
class BodyDriver : public Component {
public:
    void onFirstFrame() override { body = gameObject()->getComponent<Rigidbody2D>(); }
    void onUpdate() override {
        const Input& in = Input::current();
        Vector2 v = body->velocity();
        v.x = in.horizontal() * 4.0f;
        if (in.down(Control::Jump))
            v.y = 6.0f;
        body->setVelocity(v);
    }
    Rigidbody2D* body = nullptr;
};

class ScriptedBodyTest : public test::InputFixture {};

TEST_F(ScriptedBodyTest, AScriptRunsAndJumpsAPhysicsBodyOnAFloor) {
    GameObject* floor = GameObject::create("Floor");
    floor->transform().setPosition({0.0f, -0.5f, 0.0f});
    floor->addComponent<BoxCollider2D>()->setSize({100.0f, 1.0f});

    GameObject* figure = GameObject::create("Figure");
    figure->transform().setPosition({0.0f, 0.5f, 0.0f});
    auto* body = figure->addComponent<Rigidbody2D>();
    body->setFreezeRotation(true);
    figure->addComponent<BoxCollider2D>()->setSize({0.5f, 1.0f});
    figure->addComponent<BodyDriver>();

    play(R"(0.2 down right
1.2 up right
1.4 tap jump
)");
    float peak = 0.0f;
    for (int i = 0; i < 12; ++i)
        step();
    const float xAfterRun = figure->transform().position().x;
    for (int i = 0; i < 8; ++i) {
        step();
        peak = std::max(peak, figure->transform().position().y);
    }
    for (int i = 0; i < 20; ++i)
        step();

    // About a second at 4 units a second, then it stops where it is.
    EXPECT_NEAR(xAfterRun, 4.0f, 0.5f);
    EXPECT_NEAR(figure->transform().position().x, xAfterRun, 0.05f);
    // The jump leaves the floor and lands back on it.
    EXPECT_GT(peak, 1.5f);
    EXPECT_NEAR(figure->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine
