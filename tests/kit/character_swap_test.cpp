/*
 * Checks that CharacterSwapManager passes the player's role from one figure to the next. The
 * fixture sets up an input manager, the swap manager and a listener that records who each swap
 * event names. Tests build figures with figure(), step a frame, call swap() and compare the
 * current character, the recorded events and the state of the figures involved. Order values
 * decide who is next, and creation order settles ties.
 */
#include "kit/characters/character_swap_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "kit/characters/ai_brain.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_horizontal_movement.hpp"
#include "kit/characters/character_swap.hpp"
#include "kit/characters/fed_character_controller.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/events/event_bus.hpp"
#include "kit/input/input_manager.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit {
namespace {

using engine::GameObject;

class CharacterSwapTest : public engine::test::EngineFixture {
protected:
    CharacterSwapTest() : EngineFixture(&test::resetProcessState) {
        input = GameObject::create("Input")->addComponent<InputManager>();
        manager = GameObject::create("Swaps")->addComponent<CharacterSwapManager>();
        EventBus::listen<EngineEvent>([this](const EngineEvent& e) {
            // The bus carries other engine events as well, so only swaps are kept. tryGet() turns
            // the event's reference into a plain pointer that can be compared with a figure.
            if (e.type == EngineEventType::CharacterSwap)
                swapped.push_back(e.originator.tryGet());
        });
    }

    Character* figure(const std::string& name, int order, CharacterType type = CharacterType::AI) {
        auto* o = GameObject::create(name);
        // The object stays inactive until the controller, brain, movement and swap ability are on
        // it, so that the character finds its parts when it wakes.
        o->setActive(false);
        auto* c = o->addComponent<Character>();
        c->setCharacterType(type);
        // Each figure's own id is its name, which makes it visible whether the id is given back
        // after a swap.
        c->setPlayerId(name);
        o->addComponent<FedCharacterController>();
        o->addComponent<AIBrain>();
        o->addComponent<CharacterHorizontalMovement>();
        o->addComponent<CharacterSwap>()->setOrder(order);
        o->setActive(true);
        return c;
    }
    static CharacterSwap* swapOf(Character* c) { return c->findAbility<CharacterSwap>(); }

    InputManager* input = nullptr;
    CharacterSwapManager* manager = nullptr;
    std::vector<Character*> swapped;
};

TEST_F(CharacterSwapTest, SwapsGoByOrderAndWrap) {
    struct Case {
        const char* name;
        std::vector<int> orders;  // in creation order
        int startsAsPlayer;       // index of the figure that is the player at first, or -1
        std::vector<int> sequence;
    };
    // Orders {2, 0, 1} sort to figures 1, 2, 0, and the fourth swap wraps to 1. In the third row
    // figures 0 and 2 share order 1, so they follow figure 1 in the order they were created. With
    // no player at first, the first swap takes the lowest order.
    const Case cases[] = {
        {"by order, not by creation", {2, 0, 1}, -1, {1, 2, 0, 1}},
        {"from the current player on", {0, 1, 2}, 1, {2, 0, 1}},
        {"equal orders keep creation order", {1, 0, 1}, -1, {1, 0, 2, 1}},
        {"a single figure swaps to itself", {5}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Figures of the previous case would otherwise still take part in the order.
        for (auto* s : manager->orderedSwaps())
            GameObject::destroy(s->gameObject());
        std::vector<Character*> figures;
        for (std::size_t i = 0; i < c.orders.size(); ++i) {
            const bool player = static_cast<int>(i) == c.startsAsPlayer;
            Character* f = figure("F" + std::to_string(i), c.orders[i],
                                  player ? CharacterType::Player : CharacterType::AI);
            if (player)
                f->setPlayerId("Player1");
            figures.push_back(f);
        }
        frame();
        // The list is shared by the cases, and the size check at the end counts only the swaps of
        // this one.
        swapped.clear();
        for (std::size_t k = 0; k < c.sequence.size(); ++k) {
            manager->swap();
            Character* now = figures[static_cast<std::size_t>(c.sequence[k])];
            EXPECT_EQ(manager->currentCharacter(), now) << "swap " << k;
            EXPECT_EQ(swapped.back(), now);
            for (Character* f : figures)
                EXPECT_EQ(swapOf(f)->isCurrentCharacter(), f == now);
        }
        // Every swap raises one event, even where a single figure is swapped to itself.
        EXPECT_EQ(swapped.size(), c.sequence.size());
    }
}

TEST_F(CharacterSwapTest, ASwapHandsOverInputAndBrain) {
    Character* a = figure("A", 0);
    Character* b = figure("B", 1);
    frame();
    manager->swap();
    EXPECT_EQ(a->characterType(), CharacterType::Player);
    EXPECT_EQ(a->playerId(), "Player1");
    EXPECT_EQ(a->linkedInputManager(), input);
    EXPECT_FALSE(a->getComponent<AIBrain>()->brainActive());
    EXPECT_TRUE(b->getComponent<AIBrain>()->brainActive());

    // Gives the player a running move, so that the check after the next swap shows it being
    // cleared instead of carried on under the brain.
    a->findAbility<CharacterHorizontalMovement>()->setHorizontalMove(1.0f);
    int started = 0;
    int stopped = 0;
    // The hooks are set after the first swap and so count the second one alone: a is left and b is
    // taken over.
    swapOf(a)->swapStopFeedback = [&] { ++stopped; };
    swapOf(b)->swapStartFeedback = [&] { ++started; };
    manager->swap();
    EXPECT_EQ(a->characterType(), CharacterType::AI);
    EXPECT_EQ(a->playerId(), "A") << "its own id is given back";
    EXPECT_EQ(a->linkedInputManager(), nullptr);
    EXPECT_TRUE(a->getComponent<AIBrain>()->brainActive());
    EXPECT_FLOAT_EQ(a->findAbility<CharacterHorizontalMovement>()->horizontalMove(), 0.0f);
    EXPECT_EQ(b->linkedInputManager(), input);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
}

TEST_F(CharacterSwapTest, NothingHappensWhileSwappingIsOff) {
    Character* a = figure("A", 0);
    figure("B", 1);
    frame();
    manager->swap();
    manager->setSwapEnabled(false);
    manager->swap();
    EXPECT_EQ(manager->currentCharacter(), a);
    // A refused swap raises no event either, so the one from the first swap is all there is.
    EXPECT_EQ(swapped.size(), 1u);
    manager->setSwapEnabled(true);
    manager->swap();
    EXPECT_NE(manager->currentCharacter(), a);
}

TEST_F(CharacterSwapTest, OtherPlayersAndDisabledSwapsAreLeftOut) {
    Character* a = figure("A", 0);
    Character* b = figure("B", 1);
    Character* c = figure("C", 2);
    // The id set here belongs to the swap ability, not to the character; it alone is enough to
    // take the figure out of this manager's order.
    swapOf(b)->setPlayerId("Player2");
    swapOf(c)->setEnabled(false);
    frame();
    EXPECT_EQ(manager->orderedSwaps(), std::vector<CharacterSwap*>{swapOf(a)});
}

}  // namespace
}  // namespace kit
