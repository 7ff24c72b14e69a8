/*
 * Checks which level title the start board shows, and that a board without a text component stays
 * quiet. Boards are built by the marker builder or added bare, and a frame is run before the title
 * is read.
 */
#include "game/level/start_board.hpp"

#include <gtest/gtest.h>

#include "engine/render/text_renderer.hpp"
#include "game/data/config.hpp"
#include "game/level/marker_prefabs.hpp"
#include "tests/game/level/marker_fixture.hpp"

namespace game {
namespace {

class StartBoardTest : public test::MarkerFixture {};

TEST_F(StartBoardTest, TitlesTheLevelByProgressOnceAllAreWonElseByScene) {
    struct Case {
        bool maxLevel;
        const char* shown;
    };
    // The stored progress says 4 levels won; the scene is "Level 7".
    const Case cases[] = {{true, "Level 5"}, {false, "Level 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Config::maxLevel = false;
        // The progress is stored while the flag is false, whatever the previous case left, and the
        // flag is set last. With 4 stored, the next level is 4 + 1 = 5.
        Config::currentScene = 4;
        Config::maxLevel = c.maxLevel;
        engine::GameObject* o = engine::GameObject::create("Start");
        MarkerPrefabs::BuildStart(*o);
        EXPECT_EQ(o->tag(), "Start");
        auto* board = o->getComponent<StartBoard>();
        frame();
        EXPECT_EQ(board->levelName->text(), c.shown);
        engine::GameObject::destroy(o);
    }
}

TEST_F(StartBoardTest, WithoutATextThereIsNothingToTitle) {
    auto* board = engine::GameObject::create("Board")->addComponent<StartBoard>();
    frame();
    EXPECT_TRUE(board->levelName.empty());
    EXPECT_EQ(logs.errors(), 0);
}

}  // namespace
}  // namespace game
