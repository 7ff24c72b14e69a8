/*
 * Runs one game manager through a chain of life changes and checks both counters after every step.
 * Each step starts from what the one before left, so reordering the table changes the expected
 * numbers.
 */
#include "game/level/stickman_game_manager.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/time.hpp"
#include "tests/game/utilities/scene_fixture.hpp"

namespace game::testing {
namespace {

class StickmanGameManagerTest : public Utilities::testing::SceneFixture {};

TEST_F(StickmanGameManagerTest, SetsTheFrameRateAndKeepsItsLivesInRange) {
    auto* gm = Create("Game Manager")->addComponent<StickmanGameManager>();
    // The closing ResetLives step must bring back these two values, 3 and 2, although the maximum
    // has reached 6 by then.
    gm->MaximumLives = 3;
    gm->CurrentLives = 2;
    Frame();
    EXPECT_EQ(engine::Time::targetFrameRate(), 300);

    struct Step {
        const char* what;
        std::function<void()> act;
        int maximum, current;
    };
    const Step steps[] = {
        {"gain within the maximum", [&] { gm->GainLives(5); }, 3, 3},
        {"lose one", [&] { gm->LoseLife(); }, 3, 2},
        {"raise both", [&] { gm->AddLives(2, true); }, 5, 4},
        {"raise the maximum only", [&] { gm->AddLives(1, false); }, 6, 4},
        {"lose down to 0",
         [&] {
             for (int i = 0; i < 9; ++i)
                 gm->LoseLife();
         },
         6, 0},
        {"reset to the recorded start", [&] { gm->ResetLives(); }, 3, 2},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(gm->MaximumLives, s.maximum) << s.what;
        EXPECT_EQ(gm->CurrentLives, s.current) << s.what;
    }
    // The target frame rate is static, so it is put back for the tests that follow.
    engine::Time::setTargetFrameRate(-1);
}

}  // namespace
}  // namespace game::testing
