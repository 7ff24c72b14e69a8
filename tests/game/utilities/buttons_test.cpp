#include <gtest/gtest.h>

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
        JustButton::buttonSound = [this] { ++sounds; };
    }

    template <class B = JustButton>
    B* make(Vector2 at = {500, 500}) {
        engine::Image* img = imageBox("Button", at, {200, 100});
        auto* b = img->gameObject()->template addComponent<B>();
        b->onClick().addListener([this] { ++clicks; });
        return b;
    }
    // The scale seen while the pointer is held down on the button.
    float scaleWhilePressed(JustButton& b, Vector2 at = {500, 500}) {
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
    b->SetInactiveStateAction([b] { b->SetEnable(true); });
    b->SetEnable(false);
    tap({500, 500});
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(JustButtonTest, SpriteSwapShowsTheInactiveSpriteAndNeverShrinks) {
    JustButton* b = make();
    b->mImgSwapEnabled = true;
    b->mImgActive = "icon_play";
    b->mImgInactive = "icon_lock";
    frame();
    b->SetEnable(false);
    EXPECT_EQ(b->img()->sprite(), engine::Sprites::get("icon_lock"));
    EXPECT_EQ(b->img()->material(), nullptr);
    EXPECT_FLOAT_EQ(scaleWhilePressed(*b), 1.0f);
    b->SetEnable(true);
    EXPECT_EQ(b->img()->sprite(), engine::Sprites::get("icon_play"));
}

TEST_F(JustButtonTest, RelatedObjectsShrinkAndRestoreWithTheButton) {
    JustButton* b = make();
    engine::GameObject* badge = box("Badge", {600, 560}, {40, 40});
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
    EXPECT_EQ(simple->label(), nullptr);

    auto* withText = make<Components::SimpleTextButton>({800, 300});
    engine::GameObject* holder = box("Holder", {800, 300}, {100, 40}, withText->gameObject());
    auto* label = box("Label", {800, 300}, {100, 40}, holder)->addComponent<engine::Text>();
    withText->mFontColorSwap = true;
    withText->mFontColorInactive = engine::Color::red();
    withText->SetEnable(false);  // no label stored yet: nothing to recolour
    EXPECT_EQ(label->color(), engine::Color::white());
    EXPECT_EQ(withText->labelText(), label);
    withText->SetEnable(false);
    EXPECT_EQ(label->color(), engine::Color::red());
    withText->SetEnable(true);
    EXPECT_EQ(label->color(), withText->mFontColorActive);
}

}  // namespace
}  // namespace Utilities::testing
