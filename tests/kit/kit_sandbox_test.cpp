/*
 * Plays the sandbox scene from an input script and checks what came of it, then checks the fader
 * at scene start and how kit layer names get their numbers. The first fixture registers and loads
 * the scene before the test body runs, so its tests find objects by name instead of building them.
 * The long test samples the objects after each fixed step, because peaks, the place of death and
 * the ride can't be read from the final state. The layer test loads no scene and refills the
 * process-wide layer table for each row.
 */
#include "kit/sandbox/kit_sandbox.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_script_player.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_jump.hpp"
#include "kit/controller/raycast_controller.hpp"
#include "kit/events/event_bus.hpp"
#include "kit/fader/screen_fader.hpp"
#include "kit/items/jumper.hpp"
#include "kit/items/kill_on_touch.hpp"
#include "kit/platforms/pushable.hpp"
#include "kit/sandbox/sandbox_director.hpp"
#include "kit/sandbox/sandbox_layers.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit {
namespace {

using engine::GameObject;

class KitSandboxTest : public engine::test::EngineFixture {
protected:
    // The scene is loaded by name, so it has to be registered first.
    KitSandboxTest() : EngineFixture(&test::resetProcessState) {
        input.attach(app);
        registerKitSandbox(app.scenes());
        app.scenes().loadImmediately(KitSandbox::kSceneName);
    }
    engine::Input input;
};

TEST_F(KitSandboxTest, TheScriptWalksJumpsPushesRidesAndDies) {
    input.setScriptPlayer(std::make_unique<engine::InputScriptPlayer>(
        engine::InputScript::load(KIT_TEST_DATA "/sandbox.input")));
    GameObject* figure = GameObject::find(KitSandbox::kCharacter);
    ASSERT_NE(figure, nullptr);
    auto* character = figure->getComponent<Character>();
    auto* mover = figure->getComponent<RaycastController>();
    GameObject* block = GameObject::find(KitSandbox::kBlock);
    GameObject* platform = GameObject::find(KitSandbox::kPlatform);
    auto* zone = GameObject::find(KitSandbox::kKillZone)->getComponent<KillOnTouch>();
    auto* pad = GameObject::find(KitSandbox::kJumper)->getComponent<Jumper>();
    const float blockStart = block->transform().position().x;

    // The maxima start far below the figure's start near x = -9, so the first living sample
    // replaces them.
    float furthest = -100.0f, highest = -100.0f, deathX = 0.0f;
    float rideFigure = 0.0f, ridePlatform = 0.0f;
    bool died = false;
    float lastFigureX = figure->transform().position().x;
    float lastPlatformX = platform->transform().position().x;
    // The script ends at 17.5 s; the figure comes back at the start 1.5 s after dying.
    for (int i = 0; i < 950; ++i) {
        // At 50 fixed steps a second, 950 frames are 19 s, which is 1.5 s past the end of the
        // script.
        frame(engine::Time::kFixedDeltaTime);
        const engine::Vector3 at = figure->transform().position();
        const float platformX = platform->transform().position().x;
        if (character->alive()) {
            furthest = std::max(furthest, at.x);
            highest = std::max(highest, at.y);
        } else if (!died) {
            // Latched on the first dead frame: the figure is later put back at the start, and its
            // position then would say nothing about where it died.
            died = true;
            deathX = at.x;
        }
        // Carried: standing on the platform while it moves, with no walking of its own.
        if (mover->standingOn() == platform && mover->speed().x == 0.0f) {
            rideFigure += at.x - lastFigureX;
            ridePlatform += platformX - lastPlatformX;
        }
        // Updated on frames without a ride too, so the first frame of a ride adds one step of
        // movement and not the whole way walked since the last one.
        lastFigureX = at.x;
        lastPlatformX = platformX;
    }
    // A script player that is gone counts as played out, the same as one that is still there and
    // finished.
    EXPECT_TRUE(input.scriptPlayer() == nullptr || input.scriptPlayer()->finished());
    // Walked past the pit, jumped over the block and bounced off the pad.
    EXPECT_GT(furthest, 28.0f);
    EXPECT_GE(figure->getComponent<CharacterJump>()->jumpsDone(), 1);
    EXPECT_GT(highest, 3.0f);
    EXPECT_EQ(pad->launches(), 1);
    // Pushed the block up to the step.
    EXPECT_NEAR(block->transform().position().x - blockStart, 4.5f, 0.05f);
    // Rode the platform across: 11 units, moving with it.
    EXPECT_GT(ridePlatform, 10.0f);
    // The two sums agree when the figure moved as far as the platform did. The check above keeps
    // two sums of zero from passing.
    EXPECT_NEAR(rideFigure, ridePlatform, 0.1f);
    // Killed by the zone, then back at the start.
    EXPECT_TRUE(died);
    EXPECT_NEAR(deathX, 30.0f, 1.5f);
    EXPECT_EQ(zone->kills(), 1);
    EXPECT_EQ(GameObject::find("Sandbox Director")->getComponent<SandboxDirector>()->deaths(), 1);
    EXPECT_TRUE(character->alive());
    EXPECT_NEAR(figure->transform().position().x, -9.0f, 0.05f);
}

TEST_F(KitSandboxTest, OpensCoveredAndClears) {
    auto* fader = GameObject::find("Sandbox Fader")->getComponent<ScreenFader>();
    EXPECT_TRUE(fader->blocksInput());
    // 30 steps are 0.6 s, by which time the opening fade must have reached zero alpha.
    frames(30, engine::Time::kFixedDeltaTime);
    EXPECT_FALSE(fader->blocksInput());
    EXPECT_FLOAT_EQ(fader->alpha(), 0.0f);
}

class SandboxLayersTest : public engine::test::EngineFixture {
protected:
    SandboxLayersTest() : EngineFixture(&test::resetProcessState) {}
};

TEST_F(SandboxLayersTest, OnlyNamesTheTableLacksGetAFreeLayer) {
    using engine::Layers;
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> before;
        std::vector<int> after;  // Player, Platforms, MovingPlatforms, OneWayPlatforms
    };
    // Missing names take the lowest free layers from 8 up, in the order of kAll. In the last row
    // Player keeps 20, Platforms gets 8, Ladders already holds 9, so the other two get 10 and 11.
    const Case cases[] = {
        {"an empty table", {}, {8, 9, 10, 11}},
        {"a table the game filled",
         {{3, "Player"}, {4, "Platforms"}, {5, "MovingPlatforms"}, {6, "OneWayPlatforms"}},
         {3, 4, 5, 6}},
        {"some names and a taken layer", {{20, "Player"}, {9, "Ladders"}}, {20, 8, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table outlives a row, so names left from the row before would count as already
        // defined.
        Layers::resetToDefaults();
        for (const auto& [index, name] : c.before)
            Layers::define(index, name);
        SandboxLayers::defineMissing();
        // The second call must find each name in place and change nothing.
        SandboxLayers::defineMissing();
        std::vector<int> after;
        for (const char* name : KitLayers::kAll)
            after.push_back(Layers::nameToLayer(name));
        EXPECT_EQ(after, c.after);
    }
}

}  // namespace
}  // namespace kit
