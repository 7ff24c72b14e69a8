/*
 * Presses buttons through the UI event system and checks what follows: the shrinking, the sound,
 * the click and the inactive-state action. Enabled() tells whether the button is active, while the
 * component's own enabled() stays true when an action is set, so that a disabled button still
 * receives presses. The fixture counts clicks and sounds, and two tables run the same checks over
 * ways of pressing and over pivots. The last test covers the label lookup of the text buttons.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/sprites.hpp"
#include "engine/ui/text.hpp"
#include "game/utilities/components/just_button.hpp"
#include "game/utilities/components/simple_button.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

using Components::JustButton;
using engine::Vector2;
using engine::Vector3;

class JustButtonTest : public engine::test::UiFixture {
protected:
    JustButtonTest() : UiFixture(&game::test::resetProcessState) {}
    void SetUp() override {
        // The hook is static and holds this fixture, so it is set again for each test.
        JustButton::buttonSound = [this] { ++sounds; };
    }

    template <class B = JustButton>
    B* make(Vector2 at = {500, 500}) {
        // The box is 200 by 100 around the given point, so a press on the default point lands on
        // the button.
        engine::Image* img = imageBox("Button", at, {200, 100});
        auto* b = img->gameObject()->template addComponent<B>();
        b->onClick().addListener([this] { ++clicks; });
        return b;
    }
    // The scale seen while the pointer is held down on the button.
    float scaleWhilePressed(JustButton& b, Vector2 at = {500, 500}) {
        // Press and release fall on the same point, so a call also completes a click and callers
        // can check the counters afterwards.
        events->pointerPress(1, at);
        float s = b.transform().localScale().x;
        events->pointerRelease(1, at);
        return s;
    }

    int clicks = 0;
    int sounds = 0;
};

TEST_F(JustButtonTest, AnActivePressShrinksPlaysTheSoundAndClicks) {
    JustButton* b = make();
    frame();
    EXPECT_FLOAT_EQ(scaleWhilePressed(*b), JustButton::kPressScale);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(JustButtonTest, ADisabledButtonWithoutActionGetsNoPressAtAll) {
    JustButton* b = make();
    frame();
    // Without an action the component itself goes off, so no press arrives. The look comes from a
    // shared grey material, and a null material means the normal one.
    b->SetEnable(false);
    EXPECT_FALSE(b->enabled());
    EXPECT_FLOAT_EQ(scaleWhilePressed(*b), 1.0f);
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->img()->material(), JustButton::GetGreyMat());
    EXPECT_EQ(b->img()->material()->name(), "Greyscale");
    b->SetEnable(true);
    EXPECT_EQ(b->img()->material(), nullptr);
    EXPECT_TRUE(b->Enabled());
}

TEST_F(JustButtonTest, ADisabledButtonWithAnActionShrinksAndCallsItButDoesNotClick) {
    JustButton* b = make();
    frame();
    int actions = 0;
    // Setting the action first keeps the component enabled through SetEnable(false), so the press
    // arrives, shrinks the button and runs the action in place of the click.
    b->SetInactiveStateAction([&] { ++actions; });
    b->SetEnable(false);
    EXPECT_TRUE(b->enabled());
    EXPECT_FALSE(b->Enabled());
    EXPECT_FLOAT_EQ(scaleWhilePressed(*b), JustButton::kPressScale);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sounds, 0);
}

TEST_F(JustButtonTest, AnActionThatEnablesTheButtonLetsThePressThrough) {
    JustButton* b = make();
    frame();
    // The action runs before the button decides on the press, so the same tap goes on to sound and
    // click.
    b->SetInactiveStateAction([b] { b->SetEnable(true); });
    b->SetEnable(false);
    tap({500, 500});
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(clicks, 1);
}

// How a press reaches a button, on the original or on a copy of it, active or disabled with
// an inactive-state action: a copy leaves the action behind, so a disabled copy is a button
// with nothing to do, and a submit is let through or ignored exactly like a click.
struct PressCase {
    const char* what;
    // true sends a submit to the selected object, false a pointer press.
    bool submit;
    bool copy;
    bool disabled;
    bool shrinks;  // while held (clicks only)
    int actions;
    int clicks;
};

const PressCase kPressCases[] = {
    {"click original enabled", false, false, false, true, 0, 1},
    {"click original disabled", false, false, true, true, 1, 0},
    {"click copy enabled", false, true, false, true, 0, 1},
    {"click copy disabled", false, true, true, false, 0, 0},
    {"submit original enabled", true, false, false, false, 0, 1},
    {"submit original disabled", true, false, true, false, 1, 0},
    {"submit copy enabled", true, true, false, false, 0, 1},
    {"submit copy disabled", true, true, true, false, 0, 0},
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.what;
}

class PressTable : public JustButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTable, TheButtonTakesThePressOrIgnoresIt) {
    const PressCase& c = GetParam();
    JustButton* original = make();
    int actions = 0;
    original->SetInactiveStateAction([&] { ++actions; });
    original->SetEnable(!c.disabled);
    frame();
    JustButton* b = original;
    Vector2 at{500, 500};
    if (c.copy) {
        engine::GameObject* o =
            engine::GameObject::instantiate(*original->gameObject(), &canvas->transform());
        // Moves the copy 800 to the right, from x 500 to 1300, clear of the 200 wide original, so
        // the press reaches just one of them.
        auto& rect = engine::RectTransform::of(*o);
        rect.setAnchoredPosition(rect.anchoredPosition() + Vector2{800, 0});
        at = {1300, 500};
        b = o->getComponent<JustButton>();
        ASSERT_NE(b, nullptr);
        // Listeners are code and stay with the original: the copy's owner adds its own.
        b->onClick().addListener([this] { ++clicks; });
        frame();
    }
    EXPECT_EQ(b->Enabled(), !c.disabled);
    if (c.submit) {
        // A submit has no position and goes to the selected object, so the button is selected
        // first.
        events->setSelectedGameObject(b->gameObject());
        events->submit();
        EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
    } else {
        EXPECT_FLOAT_EQ(scaleWhilePressed(*b, at), c.shrinks ? JustButton::kPressScale : 1.0f);
        EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f) << "back to size once released";
    }
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(clicks, c.clicks);
    // A submit clicks without a sound, so the count follows the clicks for pointer presses alone.
    EXPECT_EQ(sounds, c.submit ? 0 : c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, PressTable, ::testing::ValuesIn(kPressCases),
                         [](const auto& param) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and the descriptions have spaces.
                             return engine::test::identifier(param.param.what);
                         });

TEST_F(JustButtonTest, SpriteSwapShowsTheInactiveSpriteAndNeverShrinks) {
    JustButton* b = make();
    b->mImgSwapEnabled = true;
    b->mImgActive = "icon_play";
    b->mImgInactive = "icon_lock";
    frame();
    b->SetEnable(false);
    EXPECT_EQ(b->img()->sprite(), engine::Sprites::get("icon_lock"));
    // The swapped sprite stands in for the grey material, so the material stays null.
    EXPECT_EQ(b->img()->material(), nullptr);
    EXPECT_FLOAT_EQ(scaleWhilePressed(*b), 1.0f);
    b->SetEnable(true);
    EXPECT_EQ(b->img()->sprite(), engine::Sprites::get("icon_play"));
}

TEST_F(JustButtonTest, RelatedObjectsShrinkAndRestoreWithTheButton) {
    JustButton* b = make();
    engine::GameObject* badge = box("Badge", {600, 560}, {40, 40});
    // The badge is made outside the button, so its scale follows the press through this list.
    b->mRelatedObjects.emplace_back(&engine::RectTransform::of(*badge));
    frame();
    events->pointerPress(1, {500, 500});
    EXPECT_FLOAT_EQ(badge->transform().localScale().x, JustButton::kPressScale);
    events->pointerRelease(1, {500, 500});
    EXPECT_FLOAT_EQ(badge->transform().localScale().x, 1.0f);
}

struct PivotCase {
    JustButton::PivotForScale pivot;
    Vector2 expected;
};

void PrintTo(const PivotCase& c, std::ostream* os) {
    *os << "pivot for scale " << static_cast<int>(c.pivot) << " at (" << c.expected.x << ", "
        << c.expected.y << ")";
}

// Pivots are fractions of the box with y counted upwards, so Top is 1 and Bot is 0.
const PivotCase kPivotCases[] = {
    {JustButton::PivotForScale::Bot, {0.5f, 0}},
    {JustButton::PivotForScale::Top, {0.5f, 1}},
    {JustButton::PivotForScale::TopLeft, {0, 1}},
    {JustButton::PivotForScale::BotLeft, {0, 0}},
    {JustButton::PivotForScale::TopRight, {1, 1}},
    {JustButton::PivotForScale::BotRight, {1, 0}},
    {JustButton::PivotForScale::Center, {0.5f, 0.5f}},
};

class PivotTable : public JustButtonTest, public ::testing::WithParamInterface<PivotCase> {};

TEST_P(PivotTable, RePivotingKeepsTheButtonWhereItIs) {
    JustButton* b = make();
    frame();
    auto before = b->rectTransform()->worldCorners();
    // Changed at run time: the next press applies it.
    b->mPivotForFX = GetParam().pivot;
    // When the pivot of a 200 by 100 box goes from the centre to a corner, the pivot point lies
    // 100 and 50 further out. The position must change by as much, or the corners would move.
    scaleWhilePressed(*b);
    EXPECT_EQ(b->rectTransform()->pivot(), GetParam().expected);
    auto after = b->rectTransform()->worldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3f);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PivotTable, ::testing::ValuesIn(kPivotCases));

TEST_F(JustButtonTest, ThePressScalesAboutTheChosenPivot) {
    JustButton* b = make();
    b->mPivotForFX = JustButton::PivotForScale::BotLeft;
    frame();  // the first frame applies the pivot
    auto rest = b->rectTransform()->worldCorners();
    events->pointerPress(1, {500, 500});
    auto pressed = b->rectTransform()->worldCorners();
    // Corner 0 is the bottom left, which is the pivot and stays put; corner 2 is the top right and
    // is drawn in towards it.
    EXPECT_NEAR(pressed[0].x, rest[0].x, 1e-3f);
    EXPECT_NEAR(pressed[0].y, rest[0].y, 1e-3f);
    EXPECT_LT(pressed[2].x, rest[2].x);
    events->pointerRelease(1, {500, 500});
}

TEST_F(JustButtonTest, LabelsAreLookedUpOnceAndTheColourSwapUsesTheStoredOne) {
    auto* simple = make<Components::SimpleButton>({300, 300});
    EXPECT_EQ(simple->label(), nullptr);
    // The search is not repeated once made.
    box("Late", {300, 300}, {100, 40}, simple->gameObject())->addComponent<engine::Text>();
    // A lookup that found nothing is remembered as well, so a label added later is not seen.
    EXPECT_EQ(simple->label(), nullptr);

    auto* withText = make<Components::SimpleTextButton>({800, 300});
    engine::GameObject* holder = box("Holder", {800, 300}, {100, 40}, withText->gameObject());
    auto* label = box("Label", {800, 300}, {100, 40}, holder)->addComponent<engine::Text>();
    withText->mFontColorSwap = true;
    withText->mFontColorInactive = engine::Color::red();
    withText->SetEnable(false);  // no label stored yet: nothing to recolour
    EXPECT_EQ(label->color(), engine::Color::white());
    // labelText() searches below the button, here two levels down, and stores what it finds, so
    // the SetEnable after it can recolour the label.
    EXPECT_EQ(withText->labelText(), label);
    withText->SetEnable(false);
    EXPECT_EQ(label->color(), engine::Color::red());
    withText->SetEnable(true);
    EXPECT_EQ(label->color(), withText->mFontColorActive);
}

}  // namespace
}  // namespace Utilities::testing
