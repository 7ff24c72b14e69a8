/*
 * Checks how InputManager turns controls into button states and a movement vector, whether they
 * come from a script, from direct presses or from on-screen controls, and how characters find
 * their manager by player id. Input given between frames is taken in by the next step(), so the
 * tests change the input, step and then read the manager. A held button goes from Off through Down
 * and Pressed to Up, with Down and Up lasting one frame.
 */
#include "kit/input/input_manager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "kit/characters/character.hpp"
#include "tests/engine/input/input_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit {
namespace {

using engine::Control;
using engine::GameObject;
using S = ButtonState;

class InputManagerTest : public engine::test::InputFixture {
protected:
    InputManagerTest() : InputFixture(&test::resetProcessState) {}

    // forPlayer and the characters look a manager up by this id, so a test with two managers must
    // give them different ones.
    InputManager* makeManager(const char* playerId = "Player1") {
        auto* m = GameObject::create("Input manager")->addComponent<InputManager>();
        m->setPlayerId(playerId);
        return m;
    }
};

TEST_F(InputManagerTest, StatesPerFrameFromAScript) {
    InputManager* m = makeManager();
    // The times lie halfway between frames 0.1 s apart, so rounding cannot push an event into a
    // neighbouring frame: 0.15 is first seen at 0.2.
    play(
        "0.15 down jump\n"
        "0.15 down right\n"
        "0.35 up jump\n"
        "0.35 down left\n"
        "0.45 up right\n"
        "0.55 tap camera\n"
        "0.55 up left\n"
        "0.65 tap pause\n");
    // One row per frame, compared right after its step. Right counts as 1 and left as -1.
    struct Row {
        ButtonState jump;
        ButtonState camera;
        ButtonState pause;
        float x;
    };
    const std::vector<Row> rows = {
        {S::Off, S::Off, S::Off, 0.0f},      // 0.1
        {S::Down, S::Off, S::Off, 1.0f},     // 0.2
        {S::Pressed, S::Off, S::Off, 1.0f},  // 0.3
        {S::Up, S::Off, S::Off, 0.0f},       // 0.4 both directions cancel
        {S::Off, S::Off, S::Off, -1.0f},     // 0.5
        {S::Off, S::Down, S::Off, 0.0f},     // 0.6 a tap is down for one frame
        {S::Off, S::Up, S::Down, 0.0f},      // 0.7
        {S::Off, S::Off, S::Up, 0.0f},       // 0.8
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        step();
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(m->jumpButton().state, rows[i].jump);
        EXPECT_EQ(m->cameraButton().state, rows[i].camera);
        EXPECT_EQ(m->pauseButton().state, rows[i].pause);
        EXPECT_FLOAT_EQ(m->primaryMovement().x, rows[i].x);
        // The first frame of a press already counts as held.
        EXPECT_EQ(m->jumpButton().isHeld(), rows[i].jump == S::Down || rows[i].jump == S::Pressed);
    }
}

TEST_F(InputManagerTest, HorizontalMovementSetHoldsUntilTheNextRead) {
    InputManager* m = makeManager();
    input.pressControl(Control::Right);
    step();
    EXPECT_FLOAT_EQ(m->primaryMovement().x, 1.0f);
    // Overrides only the value already read. Right is still held, so the next step brings back 1.
    m->setHorizontalMovement(0.0f);
    EXPECT_FLOAT_EQ(m->primaryMovement().x, 0.0f);
    step();
    EXPECT_FLOAT_EQ(m->primaryMovement().x, 1.0f);
}

TEST_F(InputManagerTest, DetectionOffHoldsZero) {
    InputManager* m = makeManager();
    input.pressControl(Control::Right);
    input.pressControl(Control::Jump);
    step();
    m->setInputDetectionActive(false);
    // The checks come before the step, so the first pass shows that switching off takes effect at
    // once and not a frame later.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(m->primaryMovement().x, 0.0f);
        EXPECT_EQ(m->jumpButton().state, S::Off);
        step();
    }
    // No step follows before the checks, yet the held controls are back at once. Jump returns as
    // Pressed and not as Down, since it was held all along and Down would look like a second
    // press.
    m->setInputDetectionActive(true);
    EXPECT_FLOAT_EQ(m->primaryMovement().x, 1.0f);
    EXPECT_EQ(m->jumpButton().state, S::Pressed);
}

TEST_F(InputManagerTest, OnScreenControlsFeedTheSameStates) {
    InputManager* m = makeManager();
    m->jumpButtonDown();
    m->jumpButtonDown();  // a second press of a held button is one hold
    m->rightArrowDown();
    step();
    EXPECT_EQ(m->jumpButton().state, S::Down);
    EXPECT_FLOAT_EQ(m->primaryMovement().x, 1.0f);
    // One release ends the hold although the button went down twice, so presses are not counted
    // up.
    m->jumpButtonUp();
    m->rightArrowUp();
    m->leftArrowDown();
    step();
    EXPECT_EQ(m->jumpButton().state, S::Up);
    EXPECT_FLOAT_EQ(m->primaryMovement().x, -1.0f);
    m->leftArrowUp();
    m->setJoystick({0.9f, 0.0f});
    m->cameraButtonDown();
    step();
    EXPECT_GT(m->primaryMovement().x, 0.5f);
    EXPECT_EQ(m->cameraButton().state, S::Down);
    // Switching the manager off lets go of what it held.
    m->setEnabled(false);
    step();
    // Camera was down when the manager was switched off. The input itself is asked, because a
    // control left held there would go on without the manager.
    EXPECT_FALSE(input.held(Control::Camera));
}

TEST_F(InputManagerTest, CharactersBindByPlayerId) {
    InputManager* one = makeManager("Player1");
    InputManager* two = makeManager("Player2");
    EXPECT_EQ(InputManager::forPlayer("Player2"), two);
    EXPECT_EQ(InputManager::forPlayer("Player3"), nullptr);

    auto* o = GameObject::create("Hero");
    // Inactive until its type is set, so it is already a player character when it first runs.
    o->setActive(false);
    auto* hero = o->addComponent<Character>();
    hero->setCharacterType(CharacterType::Player);
    o->setActive(true);
    step();
    EXPECT_EQ(hero->linkedInputManager(), one) << "a player character binds at its first frame";

    // Set before the bind, which looks the manager up by this id.
    hero->setPlayerId("Player2");
    hero->bindToInputManager();
    EXPECT_EQ(hero->linkedInputManager(), two);
    hero->unbindFromInputManager();
    EXPECT_EQ(hero->linkedInputManager(), nullptr);

    // Bound once more, so that the null below comes from the destroyed manager and not from the
    // unbind above.
    hero->bindToInputManager();
    GameObject::destroy(two->gameObject());
    EXPECT_EQ(hero->linkedInputManager(), nullptr) << "the binding never dangles";
}

}  // namespace
}  // namespace kit
