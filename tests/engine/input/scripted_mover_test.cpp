/*
 * Plays a script against a component that reads Input::current() and compares its position frame
 * by frame. It shows that scripted input is ready before onUpdate runs in the same frame: the
 * walker has already moved 1 unit after the first step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "tests/engine/input/input_fixture.hpp"

namespace engine {
namespace {

// Walks along x with the horizontal axis and hops when jump goes down.
class Walker : public Component {
public:
    void onUpdate() override {
        const Input& in = Input::current();
        Vector3 p = transform().position();
        p.x += in.horizontal() * speed * Time::deltaTime();
        // down is true for a single frame, so a tap adds exactly one unit of height. Nothing here
        // brings the walker down again, and y stays at 1.
        if (in.down(Control::Jump))
            p.y += 1.0f;
        transform().setPosition(p);
    }
    float speed = 10.0f;
};

class ScriptedMoverTest : public test::InputFixture {};

// At the fourth frame, 0.4 s, three lines fall due together: the hop from 0.35, the end of right
// and the start of left. Hence x drops from 3 to 2 while y rises to 1.
TEST_F(ScriptedMoverTest, AScriptWalksTheBodyRightThenLeft) {
    play(R"(# right for three frames, a hop, then back for one
0.1 down right
0.35 tap jump
0.4 up right
0.4 down left
0.5 up left
)");
    Walker* w = GameObject::create("Walker")->addComponent<Walker>();
    std::vector<float> xs;
    std::vector<float> ys;
    for (int i = 0; i < 6; ++i) {
        step();
        xs.push_back(w->transform().position().x);
        ys.push_back(w->transform().position().y);
    }
    // Each frame moves speed x 0.1 s = 1 unit.
    const std::vector<float> expectedX = {1.0f, 2.0f, 3.0f, 2.0f, 2.0f, 2.0f};
    const std::vector<float> expectedY = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    ASSERT_EQ(xs.size(), expectedX.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i], expectedX[i], 1e-4f) << "frame " << i;
        EXPECT_NEAR(ys[i], expectedY[i], 1e-4f) << "frame " << i;
    }
    EXPECT_TRUE(input.scriptPlayer()->finished());
}

}  // namespace
}  // namespace engine
