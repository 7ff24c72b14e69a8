/*
 * Checks the kit's Character together with the parts around it: abilities, health, facing,
 * movement states, animator parameters and the AI brain. makeCharacter() assembles a figure with a
 * fed controller and whatever a test adds, then runs one frame. Tests then change a condition or
 * feed motion through feed, step a frame and read the states that the character derives. Many are
 * tables whose rows run in order on one character, so a row starts from the state the previous row
 * left.
 */
#include "kit/characters/character.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "kit/characters/ai_brain.hpp"
#include "kit/characters/animator_parameters.hpp"
#include "kit/characters/character_ability.hpp"
#include "kit/characters/character_horizontal_movement.hpp"
#include "kit/characters/fed_character_controller.hpp"
#include "kit/characters/health.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit {
namespace {

using engine::GameObject;

// Counts the calls a character makes to its abilities, so a test can compare the counters before
// and after a frame.
struct CountingAbility : CharacterAbility {
    void processAbility() override { ++processed; }
    void updateAnimator() override { ++animated; }
    void resetAbility() override { ++resets; }
    int processed = 0;
    int animated = 0;
    int resets = 0;
};

class CharacterTest : public engine::test::EngineFixture {
protected:
    CharacterTest() : EngineFixture(&test::resetProcessState) {}

    // A character with a fed controller, built switched off so every part is there at
    // creation.
    Character* makeCharacter(const std::function<void(GameObject&)>& extra = {}) {
        auto* o = GameObject::create("Figure");
        o->setActive(false);
        auto* c = o->addComponent<Character>();
        feed = o->addComponent<FedCharacterController>();
        if (extra)
            extra(*o);
        o->setActive(true);
        frame();
        return c;
    }
    FedCharacterController* feed = nullptr;
};

TEST_F(CharacterTest, AbilitiesActOnlyInTheNormalCondition) {
    CountingAbility* ability = nullptr;
    Character* c =
        makeCharacter([&](GameObject& o) { ability = o.addComponent<CountingAbility>(); });
    ASSERT_EQ(c->abilities().size(), 1u);
    EXPECT_EQ(c->findAbility<CountingAbility>(), ability);

    struct Step {
        const char* name;
        std::function<void()> act;
        bool acts;
        bool alive;
    };
    // The steps build on each other: unfreeze has to undo the freeze, and the respawn has to bring
    // back the character killed just before it.
    const Step steps[] = {
        {"normal", [] {}, true, true},
        {"frozen", [&] { c->freeze(); }, false, true},
        {"unfrozen", [&] { c->unfreeze(); }, true, true},
        {"dead", [&] { c->setCondition(ConditionState::Dead); }, false, false},
        {"respawned",
         [&] {
             c->respawnAt({1, 2, 0}, Facing::Left);
         },
         true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        // Read after the act, so calls made by the act itself are not counted as the frame's work.
        const int before = ability->processed;
        frame();
        EXPECT_EQ(ability->processed - before, s.acts ? 1 : 0);
        EXPECT_EQ(c->alive(), s.alive);
    }
    // Position and facing come from the respawn in the last step.
    EXPECT_EQ(c->transform().position().x, 1.0f);
    EXPECT_FALSE(c->isFacingRight());
    // Only the respawn resets abilities; building, freezing and unfreezing do not.
    EXPECT_EQ(ability->resets, 1);
    // A disabled ability is skipped.
    ability->setEnabled(false);
    const int before = ability->processed;
    frame();
    EXPECT_EQ(ability->processed, before);
}

TEST_F(CharacterTest, FacingFlipsTheModel) {
    GameObject* model = nullptr;
    Character* c = makeCharacter([&](GameObject& o) {
        model = GameObject::create("Model");
        model->transform().setParent(&o.transform());
        model->transform().setLocalScale({2, 2, 1});
    });
    c->face(Facing::Left);
    EXPECT_FALSE(c->isFacingRight());
    EXPECT_FLOAT_EQ(model->transform().localScale().x, 2.0f) << "no model set: only the flag";
    // The model comes in unflipped, with x = 2, while the character already faces left. Turning
    // right has to end at 2 and not at -2.
    c->setModel(model);
    c->face(Facing::Right);
    EXPECT_FLOAT_EQ(model->transform().localScale().x, 2.0f);
    c->flip();
    EXPECT_EQ(c->facing(), Facing::Left);
    // The flip changes the sign of the x scale and keeps its size of 2.
    EXPECT_FLOAT_EQ(model->transform().localScale().x, -2.0f);
    c->face(Facing::Left);
    EXPECT_FLOAT_EQ(model->transform().localScale().x, -2.0f) << "facing twice flips once";
}

TEST_F(CharacterTest, HealthKillsAndRevives) {
    Health* h = nullptr;
    Character* c = makeCharacter([&](GameObject& o) {
        h = o.addComponent<Health>();
        h->setMaximumHealth(3);
    });
    ASSERT_EQ(c->health(), h);
    // Fills the health to the new maximum of 3, which the sums below start from: 3 - 2 = 1 after
    // the first hit.
    h->resetHealthToMaxHealth();
    h->damage(2);
    EXPECT_TRUE(c->alive());
    h->setInvulnerable(true);
    h->damage(5);
    // The hit of 5 is ignored entirely while invulnerable, so 1 is left and the same hit kills
    // afterwards.
    EXPECT_EQ(h->currentHealth(), 1);
    h->setInvulnerable(false);
    h->damage(5);
    EXPECT_EQ(c->condition(), ConditionState::Dead);
    c->respawnAt({}, Facing::Right);
    // The respawn refills health as well as lifting the Dead condition.
    EXPECT_EQ(h->currentHealth(), 3);
    EXPECT_EQ(c->condition(), ConditionState::Normal);
}

TEST_F(CharacterTest, AFreshRandomNumberEachFrame) {
    Character* c = makeCharacter();
    std::set<float> seen;
    for (int i = 0; i < 10; ++i) {
        frame();
        EXPECT_GE(c->randomValue(), 0.0f);
        EXPECT_LE(c->randomValue(), 1.0f);
        seen.insert(c->randomValue());
    }
    // Two different values in ten frames are enough, so a chance repeat does not fail the test.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(CharacterTest, AirborneStatesFollowTheController) {
    Character* c = makeCharacter();
    struct Row {
        bool grounded;
        float vy;
        MovementState expected;
    };
    // Off the ground, the sign of the vertical speed picks the state: 3 is a jump and -1 a fall.
    // The last row checks that landing leads back to Idle.
    const Row rows[] = {
        {true, 0.0f, MovementState::Idle},
        {false, 3.0f, MovementState::Jumping},
        {false, -1.0f, MovementState::Falling},
        {true, 0.0f, MovementState::Idle},
    };
    for (const Row& r : rows) {
        feed->setGrounded(r.grounded);
        feed->setSpeed({0.0f, r.vy});
        frame();
        EXPECT_EQ(c->movementState().currentState(), r.expected);
        EXPECT_EQ(c->airborne(), !r.grounded);
    }
}

// The player adapter: another component owns the motion and feeds the kit character, which
// readers (switches, pushables) see like any other.
TEST_F(CharacterTest, FedMovementKeepsTheSpeedAtWallsAndReportsPushWall) {
    CharacterHorizontalMovement* move = nullptr;
    Character* c =
        makeCharacter([&](GameObject& o) { move = o.addComponent<CharacterHorizontalMovement>(); });
    struct Row {
        const char* name;
        float input;
        bool left;
        bool right;
        MovementState state;
        bool facingRight;
    };
    // PushWall needs a wall on the side the move points to: -0.5 with a wall on the right still
    // walks. In the last row 0.01 counts as no move, so the state is Idle despite the wall, and
    // the facing stays left although the value is positive.
    const Row rows[] = {
        {"standing", 0.0f, false, false, MovementState::Idle, true},
        {"walking right", 0.7f, false, false, MovementState::Walking, true},
        {"against a wall on the right", 0.7f, false, true, MovementState::PushWall, true},
        {"a wall behind does not stop it", -0.5f, false, true, MovementState::Walking, false},
        {"against a wall on the left", -1.0f, true, false, MovementState::PushWall, false},
        {"a whisper of a move is standing", 0.01f, true, false, MovementState::Idle, false},
    };
    feed->setGrounded(true);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        move->setHorizontalMove(r.input);
        feed->setColliding(r.left, r.right, false, true);
        frame();
        // At a wall the speed keeps the fed value, 0.7 in the third row, instead of dropping to
        // zero. The exact comparison works because both sides are the same float literal.
        EXPECT_FLOAT_EQ(move->normalizedHorizontalSpeed(), r.input == 0.01f ? 0.0f : r.input);
        EXPECT_EQ(c->movementState().currentState(), r.state);
        EXPECT_EQ(c->isFacingRight(), r.facingRight);
    }
    EXPECT_FALSE(feed->movesItself());
    // The controller does not move itself, so the movement ability must not ask it for any force,
    // even after rows with a full move.
    EXPECT_FLOAT_EQ(feed->requestedForce().x, 0.0f) << "a fed controller gets no forces";
}

TEST_F(CharacterTest, OneFeedPerFrameDrivesEverythingReadersSee) {
    CharacterHorizontalMovement* move = nullptr;
    Character* c = makeCharacter([&](GameObject& o) {
        move = o.addComponent<CharacterHorizontalMovement>();
        // The character becomes a player below, so reading input is switched off and the speed can
        // only come from the feed.
        move->setReadInput(false);
    });
    c->setCharacterType(CharacterType::Player);
    FeedFrame f;
    f.grounded = true;
    f.collidingRight = true;
    f.speed = {0.0f, 0.0f};
    f.normalizedHorizontalSpeed = 1.0f;
    feed->apply(f);
    frame();
    EXPECT_TRUE(feed->grounded());
    // The feed sets no separate flag for contact below; being grounded implies it.
    EXPECT_TRUE(feed->collidingBelow());
    EXPECT_FLOAT_EQ(move->normalizedHorizontalSpeed(), 1.0f);
    EXPECT_EQ(c->movementState().currentState(), MovementState::PushWall);

    f.dead = true;
    feed->apply(f);
    // A feed takes effect inside apply(): the condition changes here without a frame in between.
    EXPECT_FALSE(c->alive());
    f.dead = false;
    feed->apply(f);
    EXPECT_EQ(c->condition(), ConditionState::Normal);
    c->freeze();
    feed->apply(f);
    // A feed with dead = false lifts only the Dead condition. If it reset any condition to Normal,
    // the next feed would undo a freeze.
    EXPECT_EQ(c->condition(), ConditionState::Frozen) << "a freeze is the character's own";
}

TEST_F(CharacterTest, AnimatorParametersAreUpdatedOnlyWhenPresent) {
    engine::Animator* animator = nullptr;
    CountingAbility* ability = nullptr;
    Character* c = makeCharacter([&](GameObject& o) {
        animator = o.addComponent<engine::Animator>();
        // The controller declares just three parameters, and Alive has the wrong type. Parameters
        // the character would set but this controller lacks must be skipped without an error.
        animator->setController(engine::AnimatorController::parse(
            R"({"parameters": [{"name": "Grounded", "type": "bool"},
                               {"name": "xSpeed", "type": "float"},
                               {"name": "Alive", "type": "int"}],
                "layers": [{"states": [{"name": "Idle"}]}]})",
            "figure.json"));
        ability = o.addComponent<CountingAbility>();
    });
    ASSERT_EQ(c->animator(), animator);
    // Registered parameters are kept as name hashes, so the expected set is built with the same
    // hash function.
    const std::set<int> expected = {engine::Animator::stringToHash("Grounded"),
                                    engine::Animator::stringToHash("xSpeed")};
    EXPECT_EQ(c->animatorParameters(), expected) << "Alive is there but not a bool";
    feed->setGrounded(true);
    feed->setSpeed({2.5f, 0.0f});
    frame();
    EXPECT_TRUE(animator->getBool("Grounded"));
    EXPECT_FLOAT_EQ(animator->getFloat("xSpeed"), 2.5f);
    EXPECT_GT(ability->animated, 0);
    const int before = ability->animated;
    // With the default handling off, the animator keeps its last values: Grounded stays true
    // although the feed now says false, and abilities get no updateAnimator call.
    c->setDefaultAnimatorHandling(false);
    feed->setGrounded(false);
    frame();
    EXPECT_TRUE(animator->getBool("Grounded"));
    EXPECT_EQ(ability->animated, before);
}

// Counts think() calls, which shows per frame whether the brain was allowed to run.
struct CountingBrain : AIBrain {
    void think() override { ++thoughts; }
    int thoughts = 0;
};

TEST_F(CharacterTest, TheBrainThinksOnlyWhenOnAndItsCharacterActs) {
    CountingBrain* brain = nullptr;
    Character* c = makeCharacter([&](GameObject& o) { brain = o.addComponent<CountingBrain>(); });
    struct Step {
        const char* name;
        std::function<void()> act;
        bool thinks;
    };
    // Two things can stop the brain: its own switch and the character's condition. The character
    // goes from frozen straight to dead, and the respawn alone has to make it think again.
    const Step steps[] = {
        {"on", [] {}, true},
        {"switched off", [&] { brain->setBrainActive(false); }, false},
        {"back on", [&] { brain->setBrainActive(true); }, true},
        {"character frozen", [&] { c->freeze(); }, false},
        {"character dead", [&] { c->setCondition(ConditionState::Dead); }, false},
        {"respawned", [&] { c->respawnAt({}, Facing::Right); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        const int before = brain->thoughts;
        frame();
        EXPECT_EQ(brain->thoughts - before, s.thinks ? 1 : 0);
    }
    // The brain has been active for some frames by now, so a time of zero shows that switching it
    // off and on restarts the clock.
    brain->setBrainActive(false);
    brain->setBrainActive(true);
    EXPECT_FLOAT_EQ(brain->timeActive(), 0.0f) << "switching on starts afresh";
}

TEST(AnimatorParametersTest, MissingAnimatorOrParameterIsSkipped) {
    std::set<int> registered;
    int hash = 0;
    EXPECT_FALSE(AnimatorParameters::registerIfPresent(
        nullptr, "Grounded", hash, engine::AnimatorParameterType::Bool, registered));
    // The hash is filled in even though there is no animator. The return value and the empty set
    // are what tell the caller that nothing was registered.
    EXPECT_EQ(hash, engine::Animator::stringToHash("Grounded"));
    EXPECT_TRUE(registered.empty());
    // An unregistered hash or a missing animator makes the update return false instead of failing.
    EXPECT_FALSE(AnimatorParameters::updateBool(nullptr, hash, true, registered));
}

}  // namespace
}  // namespace kit
