// The figure's kit pieces on a small level in code: the swap between two figures, the crate
// (pinch, push sound, the ride on top), the magnet's type ids, the hidden room's fade and the
// walk's PushWall rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/control.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/capsule_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/player_event.hpp"
#include "game/characters/stickman.hpp"
#include "game/characters/stickman_follow_brain.hpp"
#include "game/characters/stickman_hidden_room.hpp"
#include "game/characters/stickman_magnetic_enabler.hpp"
#include "game/characters/stickman_movement.hpp"
#include "game/characters/stickman_pushable.hpp"
#include "game/characters/stickman_skin.hpp"
#include "game/characters/stickman_swap.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/figure_prefabs.hpp"
#include "kit/characters/character_swap_manager.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/events/event_bus.hpp"
#include "kit/items/magnetic_item.hpp"
#include "packages/skeleton/skeleton.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"
#include "tests/game/characters/player_fixture.hpp"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vector2;

// Frame length for the fade checks, so that 30 frames make half a second.
constexpr double kSixtieth = 1.0 / 60.0;

// What reaches the bus, in order: who took control, and the kit's swap.
struct SwapLog : kit::EventListener<PlayerEvent>, kit::EventListener<kit::EngineEvent> {
    // Each event type is a subscription of its own, and both end in the same list.
    SwapLog() {
        kit::EventBus::listen<PlayerEvent>(this);
        kit::EventBus::listen<kit::EngineEvent>(this);
    }
    // The log is a local of the test, so it has to leave the bus before it goes, or the bus would
    // keep a pointer to a dead listener.
    ~SwapLog() override {
        kit::EventBus::stopListening<PlayerEvent>(this);
        kit::EventBus::stopListening<kit::EngineEvent>(this);
    }
    void onEvent(const PlayerEvent& e) override {
        // Other event types are dropped, and the player is checked before its name is read.
        if (e.type == PlayerEventType::TookControl && e.player)
            lines.push_back("took " + e.player->gameObject()->name());
    }
    void onEvent(const kit::EngineEvent& e) override {
        if (e.type == kit::EngineEventType::CharacterSwap)
            lines.push_back("swap");
    }
    // Shared by both handlers, so the order of the lines is the order of arrival across the two
    // event types.
    std::vector<std::string> lines;
};

// Adds a second figure, a crate and coins to the fixture's level. The fixture's player pointer
// follows figure() alone, so settle() and feet() never look at a partner.
class StickmanTest : public PlayerFixture {
protected:
    // Takes the same position as figure() but does not store the result in the fixture, so a test
    // has to keep the pointer itself.
    PlayerController* partner(Vector2 feet) {
        GameObject* o = GameObject::create("Partner");
        o->transform().setPosition({feet.x, feet.y, 0.0f});
        PlayerPrefab::BuildPartner(*o);
        return o->getComponent<PlayerController>();
    }
    // Takes the centre, not the bottom: a crate one unit high resting on the floor is placed at y
    // = 0.5.
    StickmanPushable* crate(Vector2 centre) {
        GameObject* o = GameObject::create("Crate");
        o->transform().setPosition({centre.x, centre.y, 0.0f});
        FigurePrefabs::BuildPushable(*o);
        return o->getComponent<StickmanPushable>();
    }
    // Builds a pickup by hand: a trigger circle on the pickups layer, with the type id a magnet
    // compares against its list.
    kit::MagneticItem* coin(Vector2 at, int typeId) {
        GameObject* o = GameObject::create("Coin");
        o->setLayer(GameLayers::kPickups);
        o->transform().setPosition({at.x, at.y, 0.0f});
        auto* c = o->addComponent<engine::CircleCollider2D>();
        c->setRadius(0.3f);
        c->setTrigger(true);
        auto* m = o->addComponent<kit::MagneticItem>();
        m->setTypeId(typeId);
        return m;
    }
    // The magnet sits on a child and is carried switched off, so the search has to include
    // inactive components.
    static StickmanMagneticEnabler* magnetOf(PlayerController* p) {
        return p->gameObject()->getComponentInChildren<StickmanMagneticEnabler>(true);
    }
};

TEST_F(StickmanTest, EverySwapHandsTagInputBrainAndFrontPlaceToTheNextFigureFirst) {
    floor();
    PlayerController* first = figure({0.0f, 0.0f});
    PlayerController* second = partner({3.0f, 0.0f});
    auto* manager = GameObject::create("Swaps")->addComponent<kit::CharacterSwapManager>();
    steps(2);
    // The log starts after the first hand-over has settled, which is why the expected lines hold
    // the two button swaps and nothing from the start.
    SwapLog log;

    struct Row {
        const char* how;
        PlayerController* controlled;
        PlayerController* idle;
    };
    // Two figures take turns, so the third row is the first one again and proves that a swap can
    // be undone by another.
    const Row rows[] = {{"at the start", first, second},
                        {"after one swap", second, first},
                        {"after two swaps", first, second}};
    // The first round presses nothing and checks the state the level starts in.
    for (int i = 0; i < 3; ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.how);
        if (i > 0) {
            // The swap button, as a player presses it.
            input.pressControl(engine::Control::Swap);
            frame();
            // The release gets a frame of its own, so that the next round's press is seen as a new
            // one.
            input.releaseControl(engine::Control::Swap);
            frame();
        }
        auto* on = row.controlled->getComponent<Stickman>();
        auto* off = row.idle->getComponent<Stickman>();
        EXPECT_EQ(on->gameObject()->tag(), "Player");
        EXPECT_EQ(off->gameObject()->tag(), "Untagged");
        EXPECT_EQ(on->characterType(), kit::CharacterType::Player);
        EXPECT_EQ(off->characterType(), kit::CharacterType::AI);
        EXPECT_EQ(on->getComponent<StickmanSwap>()->GetCharacterType(), kit::CharacterType::Player);
        // Input is linked to one figure at a time. A link left on the idle one would let a single
        // button move both.
        EXPECT_NE(on->linkedInputManager(), nullptr);
        EXPECT_EQ(off->linkedInputManager(), nullptr);
        EXPECT_FALSE(on->getComponent<StickmanFollowBrain>()->brainActive());
        EXPECT_TRUE(off->getComponent<StickmanFollowBrain>()->brainActive());
        // The place in front is kept in z: minus kFrontOffset for the controlled figure and 0 for
        // the other, so it has to change hands at every swap.
        EXPECT_FLOAT_EQ(on->transform().position().z, -StickmanSwap::kFrontOffset);
        EXPECT_FLOAT_EQ(off->transform().position().z, 0.0f);
    }
    // Each swap leaves two lines, the new figure's first. A listener to the kit's event can
    // therefore count on the new figure having control already.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"took Partner", "swap", "took Player", "swap"}))
        << "the figure is handed over before the kit announces the swap";
    EXPECT_EQ(manager->currentCharacter(), first->getComponent<kit::Character>());
}

TEST_F(StickmanTest, OnlyTheControlledFigureTakesTheInputAndTheIdleOneFollowsIt) {
    // The floor reaches further right than usual because the leader runs that way for 60 steps.
    floor(-20.0f, 40.0f);
    PlayerController* first = figure({0.0f, 0.0f});
    PlayerController* second = partner({-4.0f, 0.0f});
    steps(2);
    // This waits for the first figure, the one the fixture's pointer names.
    settle();
    input.pressControl(engine::Control::Right);
    steps(60);
    input.releaseControl(engine::Control::Right);
    // The leader has let go, and these steps give the follower time to close up before the
    // distance is measured.
    steps(30);
    EXPECT_GT(first->transform().position().x, 5.0f);
    // The target is the leader's x less the follow distance. With the leader at 8 and a distance
    // of 2, for example, anything from 5.4 to 6.6 passes.
    EXPECT_NEAR(second->transform().position().x,
                first->transform().position().x -
                    second->getComponent<StickmanFollowBrain>()->followDistance,
                0.6f)
        << "it walks up behind the leader and stops there";
}

// Runs all four combinations of sides, so that one neighbour alone, left or right, is shown not to
// pin the crate.
TEST_F(StickmanTest, ACrateTouchedOnBothSidesHoldsStillAndIsFreeAgainTheNextFrame) {
    floor();
    struct Row {
        bool left, right, pinched;
    };
    for (const Row row : {Row{true, true, true}, Row{true, false, false}, Row{false, true, false},
                          Row{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "left " << row.left << ", right " << row.right);
        clearLevel();
        floor();
        StickmanPushable* block = crate({0.0f, 0.5f});
        // Side by side with the crate, their capsules a hair off its faces.
        const float beside = 0.5f + PlayerPrefab::kWidth * 0.5f + 0.02f;
        PlayerController* left = row.left ? figure({-beside, 0.0f}) : nullptr;
        PlayerController* right = row.right ? figure({beside, 0.0f}) : nullptr;
        steps(3);
        EXPECT_EQ(block->pinched(), row.pinched);
        // Being pinched is carried out through the body type: a static body cannot be moved by
        // either figure, while a dynamic one can be pushed.
        EXPECT_EQ(block->rigidbody2D->bodyType(),
                  row.pinched ? engine::RigidbodyType2D::Static : engine::RigidbodyType2D::Dynamic);
        if (row.pinched) {
            // Moving one figure three units away ends the contact at once. The pointer is set here
            // because the pinched row is the one with both sides.
            right->transform().setPosition(right->transform().position() +
                                           engine::Vector3(3.0f, 0.0f, 0.0f));
            steps(1);
            // A single step has to be enough to notice the lost side and turn the body back.
            EXPECT_FALSE(block->pinched());
            EXPECT_EQ(block->rigidbody2D->bodyType(), engine::RigidbodyType2D::Dynamic);
        }
        (void)left;
    }
}

TEST_F(StickmanTest, APushScrapesWithOneLoopThatEndsWithThePush) {
    floor();
    // The crate's near face is at x = 1.5 and the figure starts at 0, so the first steps of the
    // press are the approach and are silent.
    StickmanPushable* block = crate({2.0f, 0.5f});
    figure({0.0f, 0.0f});
    settle();
    const float start = block->transform().position().x;
    input.pressControl(engine::Control::Right);
    int most = 0;
    bool heard = false;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        // The highest count over the whole push is kept, since loops that overlap for one step
        // would be missed by a look at the end.
        most = std::max(most, sounding("sfx_push_loop"));
        // The maximum alone cannot tell when the count was right, so this records that exactly one
        // loop was heard at some step.
        heard = heard || sounding("sfx_push_loop") == 1;
    }
    EXPECT_TRUE(heard);
    EXPECT_EQ(most, 1) << "one loop per push, never stacked";
    // The crate must really have moved, or the sound would prove nothing about a push.
    EXPECT_GT(block->transform().position().x, start + 0.5f);
    input.releaseControl(engine::Control::Right);
    steps(5);
    EXPECT_EQ(sounding("sfx_push_loop"), 0);
    // The crate also lets go of its source, so a later push does not find a stale one.
    EXPECT_FALSE(block->audioSource);
}

TEST_F(StickmanTest, AMagnetDrawsTypeZeroAlwaysAndOtherTypesOnlyWhenItListsThem) {
    struct Row {
        int typeId;
        std::vector<int> listed;
        bool follows;
    };
    // The last row is the telling one: a list that has entries still refuses a type that is not
    // among them. The first two show that type 0 needs no entry.
    const Row rows[] = {
        {0, {}, true}, {0, {3}, true}, {3, {}, false}, {3, {3}, true}, {2, {3}, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "type " << row.typeId << ", " << row.listed.size() << " listed");
        // Every row gets a new figure and so a new magnet, with nothing left over from the list
        // before.
        clearLevel();
        floor();
        PlayerController* p = figure();
        settle();
        kit::MagneticItem* item = coin({2.0f, 1.5f}, row.typeId);
        StickmanMagneticEnabler* magnet = magnetOf(p);
        ASSERT_NE(magnet, nullptr);
        EXPECT_FALSE(magnet->enabled()) << "carried switched off";
        // The list has to be in place before the magnet is switched on, because the first sweep
        // happens inside that call.
        magnet->MagneticTypeIDs = row.listed;
        steps(1);
        // The coin has been in the level for a step, so this shows that a magnet that is off
        // ignores what lies in its reach.
        EXPECT_FALSE(item->following());
        magnet->setEnabled(true);
        // No step runs between switching on and this check, so a sweep left to the next update
        // would fail it.
        EXPECT_EQ(item->following(), row.follows) << "the first sweep is at once";
        if (row.follows) {
            // The item flies to the magnet's own transform, not to the figure's.
            EXPECT_EQ(item->target(), &magnet->transform());
        }
        magnet->setEnabled(false);
    }
}

TEST_F(StickmanTest, AnItemThatComesIntoReachLaterIsDrawnWhileTheMagnetIsOnOnly) {
    floor();
    PlayerController* p = figure();
    settle();
    StickmanMagneticEnabler* magnet = magnetOf(p);
    // Nothing is in reach yet, so the sweep made here finds no item and the coin below has to be
    // drawn in another way.
    magnet->setEnabled(true);
    steps(1);
    // Placed after the sweeps began: the trigger contact draws it.
    kit::MagneticItem* late = coin({3.0f, 1.0f}, 0);
    steps(2);
    EXPECT_TRUE(late->following());
    magnet->setEnabled(false);
    // Mirrors the first coin on the other side at the same distance, so the switch is the
    // difference that matters. Twenty steps give a late contact time to show.
    kit::MagneticItem* afterOff = coin({-3.0f, 1.0f}, 0);
    steps(20);
    EXPECT_FALSE(afterOff->following());
}

TEST_F(StickmanTest, LeavingAHiddenRoomHalfwayTurnsItsFadeRoundFromWhereItWas) {
    floor();
    // The figure waits ten units from the room's centre, so that the enter and exit calls made by
    // hand below drive the fade.
    PlayerController* p = figure({-10.0f, 0.0f});
    settle();
    GameObject* o = GameObject::create("Room");
    o->transform().setPosition({0.0f, 1.5f, 0.0f});
    FigurePrefabs::BuildHiddenRoom(*o);
    auto* room = o->getComponent<StickmanHiddenRoom>();
    engine::SpriteRenderer* cover = room->spriteShapeRenderer.tryGet();
    ASSERT_NE(cover, nullptr);
    auto* capsule = p->getComponent<engine::CapsuleCollider2D>();
    // A bare collider with no controller on its object, to stand for anything that is not the
    // figure.
    auto* stranger = GameObject::create("Stranger")->addComponent<engine::BoxCollider2D>();

    room->onTriggerEnter2D(*stranger);
    // Half a second is long enough for a fade that had wrongly begun to show.
    frames(30, kSixtieth);
    EXPECT_FLOAT_EQ(cover->color().a, 1.0f) << "only the player's figure opens it";

    room->onTriggerEnter2D(*capsule);
    frames(30, kSixtieth);  // half of the fade
    const float halfway = cover->color().a;
    // The wide limits only ask that the fade is under way, neither untouched nor finished, or
    // turning it round would prove nothing.
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, 0.95f);
    room->onTriggerExit2D(*capsule);
    frame(kSixtieth);
    // One frame later the cover must be a little more solid than at the turn. A fade restarted
    // from clear would fall below halfway, and one that jumped to the end would break the limit in
    // the next check.
    EXPECT_GT(cover->color().a, halfway) << "back from where it was, not from clear";
    EXPECT_LT(cover->color().a, halfway + 0.2f);
    // 70 frames are about 1.17 seconds, more than a whole fade of one second, so the remaining
    // part is surely over.
    frames(70, kSixtieth);
    EXPECT_FLOAT_EQ(cover->color().a, 1.0f);
}

TEST_F(StickmanTest, PressingAgainstAWallIsPushWallExceptOnTopOfACrateWhichSlidesAway) {
    struct Row {
        const char* where;
        bool onCrate;
    };
    for (const Row row : {Row{"on the floor", false}, Row{"on a crate", true}}) {
        SCOPED_TRACE(row.where);
        clearLevel();
        floor();
        StickmanPushable* block = row.onCrate ? crate({0.0f, 0.5f}) : nullptr;
        // The top of a crate centred at 0.5 is at y = 1, so the figure starts standing on it.
        const float feet = row.onCrate ? 1.0f : 0.0f;
        // A wall just right of the figure, as high as it stands.
        ground("Wall", {0.6f, feet + 1.5f}, {0.4f, 3.0f});
        PlayerController* p = figure({0.0f, feet});
        settle();
        const float crateAt = block ? block->transform().position().x : 0.0f;
        input.pressControl(engine::Control::Right);
        steps(10);
        const auto* character = p->getComponent<Stickman>();
        // The wall has to be felt in both rows. Otherwise the missing PushWall on the crate could
        // simply mean that the figure never reached it.
        ASSERT_TRUE(p->wallAhead());
        EXPECT_EQ(character->movementState().currentState() == kit::MovementState::PushWall,
                  !row.onCrate);
        if (block) {
            // The press is to the right, so the crate has to end up further left. The wall starts
            // at the crate's top and does not block it.
            EXPECT_LT(block->transform().position().x, crateAt - 0.05f)
                << "the crate slides out opposite the press";
        }
        // Input outlives clearLevel(), so a button still held would carry over into the next row.
        input.releaseControl(engine::Control::Right);
        steps(2);
    }
}

TEST_F(StickmanTest, EachFigureWearsItsOwnVariantOfTheSkin) {
    floor();
    PlayerController* first = figure({0.0f, 0.0f});
    PlayerController* second = partner({3.0f, 0.0f});
    steps(2);
    EXPECT_EQ(StickmanSkin::VariantName(4, 0), "4_1");
    // The second argument counts from 0 and the name from 1, so 1 gives "4_2".
    EXPECT_EQ(StickmanSkin::VariantName(4, 1), "4_2");
    // Both figures are given the same skin number, and each adds its own variant to it.
    first->getComponent<StickmanSkin>()->SetSkin(4, false);
    second->getComponent<StickmanSkin>()->SetSkin(4, false);
    EXPECT_EQ(first->model->skeleton()->skin().name, "4_1");
    EXPECT_EQ(second->model->skeleton()->skin().name, "4_2");
}

// The figure's own animator leaves these to the controller; a figure whose animator has the
// kit's parameters gets them from Stickman, and the ones it lacks are passed over quietly.
constexpr const char* kKitParameters = R"({
  "parameters": [
    {"name": "Speed", "type": "float"}, {"name": "YVelocity", "type": "float"},
    {"name": "Jumped", "type": "bool"}, {"name": "Grounded", "type": "bool"},
    {"name": "Dead", "type": "bool"}, {"name": "Win", "type": "int"},
    {"name": "Idle", "type": "bool"}, {"name": "PushWall", "type": "bool"},
    {"name": "Alive", "type": "bool"}, {"name": "FacingRight", "type": "bool"},
    {"name": "CollidingRight", "type": "bool"}, {"name": "RandomConstant", "type": "int"}
  ],
  "layers": [{"name": "Base", "default": "Idle",
              "states": [{"name": "Idle", "clip": {"loop": true, "length": 1}}]}]
})";

TEST_F(StickmanTest, WithDefaultHandlingOnTheKitParametersFollowTheFigure) {
    floor();
    // The wall's near face is at x = 0.8: out of the way while the figure stands, and reached
    // within the 15 steps of the press.
    ground("Wall", {1.0f, 1.5f}, {0.4f, 3.0f});
    PlayerController* p = figure({0.0f, 0.0f});
    auto* stickman = p->getComponent<Stickman>();
    engine::Animator* a = p->animator.tryGet();
    // The controller is replaced before the parameters are initialised, so that Stickman looks
    // them up in the new one.
    a->setController(engine::AnimatorController::parse(kKitParameters, "kit parameters"));
    stickman->setDefaultAnimatorHandling(true);
    stickman->initializeAnimatorParameters();
    settle();
    steps(2);
    // Read before any movement and compared at the very end, after many more updates.
    const int constant = a->getInteger("RandomConstant");
    EXPECT_GE(constant, 0);
    EXPECT_LT(constant, 1000);
    EXPECT_TRUE(a->getBool("Idle"));
    EXPECT_TRUE(a->getBool("Alive"));
    EXPECT_TRUE(a->getBool("FacingRight"));
    EXPECT_FALSE(a->getBool("PushWall"));

    input.pressControl(engine::Control::Right);
    steps(15);
    EXPECT_TRUE(a->getBool("PushWall"));
    EXPECT_TRUE(a->getBool("CollidingRight"));
    EXPECT_FALSE(a->getBool("Idle"));
    input.releaseControl(engine::Control::Right);
    input.pressControl(engine::Control::Left);
    // Turning round has to clear the push as well as the facing, although the wall is still close
    // by.
    steps(3);
    EXPECT_FALSE(a->getBool("FacingRight"));
    EXPECT_FALSE(a->getBool("PushWall"));
    input.releaseControl(engine::Control::Left);
    EXPECT_EQ(a->getInteger("RandomConstant"), constant) << "drawn once";
}

TEST_F(StickmanTest, ARespawnBringsTheKitSideBackAndKeepsTheFigureInFront) {
    floor();
    PlayerController* p = figure({0.0f, 0.0f});
    settle();
    auto* stickman = p->getComponent<Stickman>();
    const float z = p->transform().position().z;
    EXPECT_FLOAT_EQ(z, -StickmanSwap::kFrontOffset) << "the figure a level starts with";
    GameObject* point = GameObject::create("Checkpoint");
    // The point's z of 3 differs from the figure's own, so the check below can tell which one was
    // kept.
    point->transform().setPosition({5.0f, 0.0f, 3.0f});
    p->KillPlayer(false);
    // Switched off by hand, so that Respawn has something to switch back on.
    p->getComponent<engine::CapsuleCollider2D>()->setEnabled(false);
    steps(2);
    EXPECT_EQ(stickman->condition(), kit::ConditionState::Dead);

    p->Respawn(&point->transform());
    // Checked straight after the call, with no step between, so the kit's state may not wait for
    // an update.
    EXPECT_EQ(stickman->condition(), kit::ConditionState::Normal);
    EXPECT_TRUE(p->getComponent<engine::CapsuleCollider2D>()->enabled());
    EXPECT_NEAR(p->transform().position().x, 5.0f, 1e-4);
    // The point lies at y = 0, which leaves the respawn height as the expected value.
    EXPECT_NEAR(p->transform().position().y, p->respawnHeight, 1e-4);
    EXPECT_FLOAT_EQ(p->transform().position().z, z) << "its own z, not the point's";
    steps(2);
    EXPECT_TRUE(stickman->alive());
}

}  // namespace
}  // namespace game::test
