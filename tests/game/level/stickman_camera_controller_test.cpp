/*
 * Checks how the level camera picks its target, starts and stops following, confines itself to the
 * level bounds and zooms with the player's speed. The zoom formula is tested alone as a static
 * function; the rest runs in a level scene with a virtual camera. Tests mostly send a camera or
 * engine event and then compare the controller with the virtual camera it drives. Event reactions
 * are often checked without a frame in between, while zoom and timed behaviour need frames to
 * pass.
 */
#include "game/level/stickman_camera_controller.hpp"

#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_swap_manager.hpp"
#include "kit/input/input_manager.hpp"
#include "tests/game/level/level_scene_fixture.hpp"

namespace game::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
using Types = StickmanCameraEventTypes;

// The size of the speed, not its sign, is mapped linearly from the speed range to the zoom range.
// Speed 8 of 0..16 is halfway, so 5 + 0.5 * 4 = 7; speed 24 is one and a half ranges and gives 5 +
// 1.5 * 4 = 11, beyond the upper zoom of 9.
TEST(StickmanCameraZoom, TargetFollowsTheTopSpeedUnclamped) {
    struct Case {
        float speed, expected;
    };
    for (const Case& c :
         {Case{8, 7}, Case{-8, 7}, Case{0, 5}, Case{16, 9}, Case{24, 11}, Case{-1, 5.25f}}) {
        EXPECT_FLOAT_EQ(StickmanCameraController::ZoomTarget(c.speed, {0, 16}, {5, 9}), c.expected)
            << "speed " << c.speed;
    }
    EXPECT_FLOAT_EQ(StickmanCameraController::ZoomTarget(1, {4, 12}, {5, 9}), 5)
        << "below the range counts as its low end";
    // A range of zero width would otherwise mean dividing by zero.
    EXPECT_FLOAT_EQ(StickmanCameraController::ZoomTarget(3, {4, 4}, {5, 9}), 5)
        << "an empty range is the low zoom";
}

class StickmanCameraControllerTest : public LevelSceneFixture {
protected:
    // The first frame lets the level start, which gives the camera its target and confiner; tests
    // rely on that having happened.
    void Load(bool confiner = true) {
        LoadLevel(1, {.camera = true, .confiner = confiner});
        vcamera = controller->gameObject()->getComponent<vcam::VirtualCamera>();
        Frame();
    }
    vcam::VirtualCamera* vcamera = nullptr;
};

// The default bounds are 10 by 10 around the origin, and the player stands still, so the zoom
// stays near its low end of 5.
TEST_F(StickmanCameraControllerTest, LevelStartSetsTargetConfinerAndFollowing) {
    Load();
    EXPECT_TRUE(controller->FollowsPlayer());
    EXPECT_EQ(controller->PlayerController.tryGet(), player);
    EXPECT_EQ(vcamera->follow(), &player->transform());
    EXPECT_EQ(controller->ConfinerCollider(), manager->BoundsCollider());
    auto* confiner = controller->gameObject()->getComponent<vcam::CameraConfiner>();
    EXPECT_EQ(confiner->bounds().center, Vector3(0, 0, 0));
    EXPECT_EQ(confiner->bounds().size(), Vector3(10, 10, 0));
    EXPECT_NEAR(vcamera->orthographicSize(), 5.0f, 0.05f);
}

// The cases share one scene and run in order, each starting from the state the previous one left.
// An event naming another character changes nothing; one naming nobody applies to any.
TEST_F(StickmanCameraControllerTest, StartAndStopFilterByCharacter) {
    Load();
    auto* other = Create("Bystander")->addComponent<PlayerController>();
    struct Case {
        Types type;
        PlayerController* named;
        bool followsAfter;
    };
    const Case cases[] = {
        {Types::StopFollowing, other, true},     // not ours
        {Types::StopFollowing, nullptr, false},  // anyone
        {Types::StartFollowing, other, false},  {Types::StartFollowing, nullptr, true},
        {Types::StopFollowing, player, false},  // ours by name
        {Types::StartFollowing, player, true},
    };
    for (const Case& c : cases) {
        StickmanCameraEvent::Trigger(c.type, c.named);
        EXPECT_EQ(controller->FollowsPlayer(), c.followsAfter);
        // The virtual camera is switched off and loses its target together with the controller's
        // flag, so the three must agree after each event.
        EXPECT_EQ(vcamera->enabled(), c.followsAfter);
        EXPECT_EQ(vcamera->follow() != nullptr, c.followsAfter);
    }
}

// With the switch off even a stop that names nobody is ignored, and the target set at level start
// stays.
TEST_F(StickmanCameraControllerTest, NotFollowingAPlayerIgnoresStops) {
    Load();
    controller->FollowsAPlayer = false;
    StickmanCameraEvent::Trigger(Types::StopFollowing);
    EXPECT_TRUE(controller->FollowsPlayer());
    EXPECT_TRUE(vcamera->enabled());
    EXPECT_EQ(vcamera->follow(), &player->transform());
}

TEST_F(StickmanCameraControllerTest, DeathStopsAndRespawnFollowsAgainAtOnce) {
    Load();
    manager->KillPlayer(true);
    EXPECT_FALSE(controller->FollowsPlayer());
    EXPECT_FALSE(vcamera->enabled());
    // By this time the level manager has respawned the player, which turns following back on
    // without any event sent by the test.
    Seconds(2.05);
    EXPECT_TRUE(controller->FollowsPlayer());
    EXPECT_TRUE(vcamera->enabled());
    EXPECT_EQ(vcamera->follow(), &player->transform());
}

// No frame runs between the event and the check, so any movement comes from the event itself. The
// snap takes x and y from the player and keeps the camera's own z of -10.
TEST_F(StickmanCameraControllerTest, RespawnEventSnapsOnlyWhenAsked) {
    Load();
    player->transform().setPosition({40.0f, 7.0f, 0.0f});
    for (bool instant : {false, true}) {
        controller->transform().setPosition({0.0f, 0.0f, -10.0f});
        controller->InstantRepositionCameraOnRespawn = instant;
        kit::EngineEvent::trigger(kit::EngineEventType::Respawn);
        const Vector3 expected = instant ? Vector3(40.0f, 7.0f, -10.0f) : Vector3(0, 0, -10.0f);
        EXPECT_EQ(controller->transform().position(), expected) << "instant " << instant;
    }
}

TEST_F(StickmanCameraControllerTest, FocusExcursionHoldsInputForTwoSeconds) {
    Load();
    engine::GameObject* kitObject = Create("Kit");
    auto* input = kitObject->addComponent<kit::InputManager>();
    auto* swaps = kitObject->addComponent<kit::CharacterSwapManager>();
    engine::GameObject* sight = Create("Sight");
    // Must be set before the event, as the camera turns to it at once.
    manager->targetToFocus = &sight->transform();

    kit::EngineEvent::trigger(kit::EngineEventType::FocusThenBack);
    EXPECT_EQ(vcamera->follow(), &sight->transform());
    // Checked on both sides of the two-second mark: still held at 1.9 s, released by 1.9 + 0.15 =
    // 2.05 s.
    Seconds(1.9);
    EXPECT_FALSE(input->inputDetectionActive());
    EXPECT_EQ(input->primaryMovement().x, 0.0f);
    EXPECT_FALSE(swaps->swapEnabled());
    EXPECT_EQ(vcamera->follow(), &sight->transform());
    // Drops the events recorded so far, so the last check proves that a single "CharacterSwap" is
    // sent when the excursion ends.
    TakeEvents();
    Seconds(0.15);
    EXPECT_TRUE(input->inputDetectionActive());
    EXPECT_TRUE(swaps->swapEnabled());
    EXPECT_EQ(vcamera->follow(), &player->transform());
    EXPECT_TRUE(controller->FollowsPlayer());
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"CharacterSwap"});
}

// Clears the target and stops following first, so both can have come back only through the switch
// event, which takes the player from the level manager.
TEST_F(StickmanCameraControllerTest, CharacterSwapRetargetsTheLevelsPlayer) {
    Load();
    StickmanCameraEvent::Trigger(Types::SetTargetCharacter, nullptr);
    StickmanCameraEvent::Trigger(Types::StopFollowing);
    kit::EngineEvent::trigger(kit::EngineEventType::CharacterSwitch);
    EXPECT_EQ(controller->PlayerController.tryGet(), player);
    EXPECT_TRUE(controller->FollowsPlayer());
}

TEST_F(StickmanCameraControllerTest, OrthographicZoomEasesTowardTheSpeedTarget) {
    Load();
    // Half of the speed range, so the zoom target is 7.
    player->speed = 8.0f;
    const float before = controller->CurrentZoom();
    Frame();
    // One frame closes dt x speed of the gap.
    EXPECT_NEAR(controller->CurrentZoom(), before + (7.0f - before) * (kFrame * 0.4f), 1e-5f);
    // The gap shrinks by about e to the power -0.4 per second, so after 30 seconds some e^-12 of
    // it is left, far below the tolerance.
    Seconds(30.0);
    EXPECT_NEAR(controller->CurrentZoom(), 7.0f, 0.01f);
    EXPECT_FLOAT_EQ(vcamera->orthographicSize(), controller->CurrentZoom());
}

// The zoom must hold in two cases: switched off, and switched on with no character to take a speed
// from.
TEST_F(StickmanCameraControllerTest, ZoomWaitsForACharacterAndItsSwitch) {
    Load();
    const float settled = controller->CurrentZoom();
    controller->UseOrthographicZoom = false;
    Seconds(1.0);
    EXPECT_FLOAT_EQ(controller->CurrentZoom(), settled);
    controller->UseOrthographicZoom = true;
    controller->SetTarget(nullptr);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(controller->CurrentZoom(), settled);
    EXPECT_FLOAT_EQ(vcamera->orthographicSize(), settled);
}

TEST_F(StickmanCameraControllerTest, PerspectiveZoomDrivesTheChosenSetting) {
    using Method = StickmanCameraController::PerspectiveZoomMethods;
    for (Method method : {Method::FieldOfView, Method::FramingTransposerDistance}) {
        // Loading again gives each method a fresh player and camera. The options match the first
        // load, so reusing its builder does no harm.
        LoadLevel(1, {.camera = true});
        vcamera = controller->gameObject()->getComponent<vcam::VirtualCamera>();
        auto* framing = controller->gameObject()->getComponent<vcam::FramingTransposer>();
        vcamera->setOrthographic(false);
        controller->UseOrthographicZoom = false;
        controller->UsePerspectiveZoom = true;
        controller->PerspectiveZoomMethod = method;
        Frame();
        const bool fov = method == Method::FieldOfView;
        // Reads the setting under test; the other one must stay at its starting value, 10 for the
        // distance or 60 for the field of view.
        auto value = [&] { return fov ? vcamera->fieldOfView() : framing->cameraDistance(); };
        player->speed = 8.0f;
        Seconds(40.0);
        EXPECT_NEAR(value(), 12.5f, 0.02f) << "fov " << fov;
        EXPECT_FLOAT_EQ(fov ? framing->cameraDistance() : vcamera->fieldOfView(),
                        fov ? 10.0f : 60.0f)
            << "the other setting is left alone";
        // Takes effect at once, with no easing and no frame in between.
        controller->SetPerspectiveZoom(3.0f);
        EXPECT_FLOAT_EQ(value(), 3.0f);
    }
}

TEST_F(StickmanCameraControllerTest, ConfinerFollowsTheGeneratedBoundsAndIsOptional) {
    Load();
    auto* confiner = controller->gameObject()->getComponent<vcam::CameraConfiner>();
    // Only the maximum moves: x now runs from -5 to 25, so the centre is (-5 + 25) / 2 = 10 and
    // the width 30. The confiner's depth stays 0 although the maximum has a z of 5.
    manager->SetNewMaxLevelBounds({25.0f, 5.0f, 5.0f});
    Frame();
    EXPECT_EQ(confiner->bounds().center, Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(confiner->bounds().size(), Vector3(30.0f, 10.0f, 0.0f));
    // Sent without a collider, the event clears the confiner's bounds.
    StickmanCameraEvent::Trigger(Types::SetConfiner);
    EXPECT_FALSE(confiner->hasBounds());
    StickmanCameraEvent::Trigger(Types::ResetPriorities);
    EXPECT_EQ(vcamera->priority(), 0);

    // Needs a new level number, because level 1 is already registered with a confiner and its
    // builder would be used again.
    LoadLevel(2, {.camera = true, .confiner = false});
    Frame();
    // Names a collider although the camera has no confiner component, then changes the bounds, so
    // both paths must cope with its absence.
    StickmanCameraEvent::Trigger(Types::SetConfiner, nullptr, manager->BoundsCollider());
    manager->SetNewMinLevelBounds({-50.0f, -50.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(controller->FollowsPlayer()) << "works on without a confiner";
}

}  // namespace
}  // namespace game::testing
