/*
 * Checks a sliding switch and tabs that share a group, mostly through taps and submits sent the
 * way a player's input arrives. The switch moves and colours its knob and swaps two content
 * objects. Turning a tab on restyles it, turns the other tab in the group off and moves the
 * group's highlight. Tabs find their group on their first frame, so a frame has to run after tabs
 * are made, or copied, and before they are used. The last test runs a table over click or submit,
 * original or copy, locked and interactable.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/utilities/components/custom_toggle_group.hpp"
#include "game/utilities/components/custom_toggle_slider.hpp"
#include "game/utilities/components/custom_toggle_tab.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

using Components::CustomToggleGroup;
using Components::CustomToggleSlider;
using Components::CustomToggleTab;
using engine::Color;
using engine::Vector2;

class CustomToggleTest : public engine::test::UiFixture {
protected:
    CustomToggleTest() : UiFixture(&game::test::resetProcessState) {}
};

TEST_F(CustomToggleTest, SliderMovesItsKnobShowsContentAndColours) {
    engine::GameObject* sw = imageBox("Switch", {500, 500}, {160, 60})->gameObject();
    engine::Image* knob = imageBox("Knob", {500, 500}, {50, 50}, sw);
    engine::GameObject* onLabel = box("On", {500, 500}, {10, 10}, sw);
    engine::GameObject* offLabel = box("Off", {500, 500}, {10, 10}, sw);
    // The fields below are filled in after the component exists, so it is switched off and on
    // again to show them. The toggle starts off, hence the knob at -50.
    auto* t = sw->addComponent<CustomToggleSlider>();
    t->toggleTransform = &knob->rectTransform();
    t->onPosition = {50, 0};
    t->offPosition = {-50, 0};
    t->enableOnOffContent = true;
    t->onObject = onLabel;
    t->offObject = offLabel;
    t->enableOnOffColor = true;
    t->onColor = Color::green();
    t->offColor = Color::red();
    t->setEnabled(false);
    t->setEnabled(true);  // enabling refreshes
    EXPECT_EQ(knob->rectTransform().anchoredPosition(), (Vector2{-50, 0}));
    EXPECT_FALSE(onLabel->activeSelf());
    EXPECT_TRUE(offLabel->activeSelf());
    EXPECT_EQ(knob->color(), Color::red());

    // The knob rests at 500 - 50 = 450 when off, so this taps on the knob itself, inside the
    // switch, which spans 420 to 580.
    tap({450, 500});
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(knob->rectTransform().anchoredPosition(), (Vector2{50, 0}));
    EXPECT_TRUE(onLabel->activeSelf());
    EXPECT_FALSE(offLabel->activeSelf());
    EXPECT_EQ(knob->color(), Color::green());

    // Disabled, it stops listening: a change made then is not shown until enabled again.
    t->setEnabled(false);
    t->setIsOn(false);
    EXPECT_EQ(knob->rectTransform().anchoredPosition(), (Vector2{50, 0}));
    t->setEnabled(true);
    EXPECT_EQ(knob->rectTransform().anchoredPosition(), (Vector2{-50, 0}));
}

class TabTest : public CustomToggleTest {
protected:
    // Makes a tab with all its style switches on and joins it to the group. The inactive size
    // equals the size it is built with, so only turning on changes it. Font sizes stay at the
    // component's defaults, which the tests read back from the tab.
    CustomToggleTab* tab(const char* name, Vector2 at) {
        engine::Image* bg = imageBox(name, at, {200, 80}, group->gameObject());
        auto* t = bg->gameObject()->addComponent<CustomToggleTab>();
        t->imgBackground = bg;
        t->txtLabel = box("Label", at, {200, 80}, bg->gameObject())->addComponent<engine::Text>();
        t->enableBgColorSwitch = t->enableTextColorSwitch = t->enableFontSizeSwitch = true;
        t->enableSizeSwitch = true;
        t->colorActiveBackground = Color::white();
        t->colorInactiveBackground = Color::black();
        t->colorActiveText = Color::black();
        t->colorInactiveText = Color::white();
        t->sizeActive = {240, 90};
        t->sizeDeactive = {200, 80};
        // The page has no parent here, so whether it is active depends on the tab and not on the
        // tab's own object.
        t->contentsInActive.emplace_back(&engine::RectTransform::of(*box("Page", at, {1, 1})));
        t->setGroup(group);
        return t;
    }

    void SetUp() override {
        group = box("Tabs", {960, 540}, {1000, 200})->addComponent<CustomToggleGroup>();
        // Starts 10 x 10 and away from the tabs, so finding it on a tab with that tab's size can
        // only be the group's doing. It shares the group as parent with the tabs, which makes
        // their anchored positions comparable.
        highlight =
            &engine::RectTransform::of(*box("Highlight", {0, 0}, {10, 10}, group->gameObject()));
        group->dynamicBackground = highlight;
    }

    CustomToggleGroup* group = nullptr;
    engine::RectTransform* highlight = nullptr;
};

TEST_F(TabTest, TheTabTurnedOnRestylesAndTakesTheHighlight) {
    CustomToggleTab* a = tab("A", {700, 540});
    CustomToggleTab* b = tab("B", {1200, 540});
    // One tab is on before the tap, so the test also sees it give way: turning B on has to turn A
    // off and restore its inactive look.
    a->setIsOn(true);
    frame();  // tabs find their group on their first frame
    tap({1200, 540});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(b->imgBackground->color(), Color::white());
    EXPECT_EQ(a->imgBackground->color(), Color::black());
    EXPECT_EQ(b->txtLabel->color(), Color::black());
    EXPECT_FLOAT_EQ(b->txtLabel->fontSize(), b->fontSizeActive);
    EXPECT_FLOAT_EQ(a->txtLabel->fontSize(), a->fontSizeInactive);
    EXPECT_EQ(engine::RectTransform::of(*b->gameObject()).size(), (Vector2{240, 90}));
    EXPECT_TRUE(b->contentsInActive[0]->gameObject()->activeSelf());
    EXPECT_FALSE(a->contentsInActive[0]->gameObject()->activeSelf());
    // The highlight jumps at once onto the tab, taking its size.
    EXPECT_EQ(highlight->anchoredPosition(),
              engine::RectTransform::of(*b->gameObject()).anchoredPosition());
    EXPECT_EQ(highlight->size(), (Vector2{240, 90}));
}

TEST_F(TabTest, ALockedTabNeverChangesAndReportsTheClick) {
    CustomToggleTab* a = tab("A", {700, 540});
    CustomToggleTab* b = tab("B", {1200, 540});
    a->setIsOn(true);
    int locked = 0;
    b->isLocked = true;
    // Called once per tap, so two taps count 2. The locked tab stays off, and A keeps its place as
    // the one that is on.
    b->OnClickOnLock = [&] { ++locked; };
    frame();
    tap({1200, 540});
    tap({1200, 540});
    EXPECT_FALSE(b->isOn());
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(locked, 2);
    b->OnClickOnLock = {};
    tap({1200, 540});  // no callback set: still nothing happens
    EXPECT_FALSE(b->isOn());
}

// A tab is used by a click or a submit alike, on the original or on a copy, and a tab that
// is not interactable ignores both. A locked tab only reports the use, through a callback
// that stays with the original.
struct TabUseCase {
    // Doubles as the case's printed value and, turned into an identifier, as part of the test's
    // name, so each has to be unique.
    const char* what;
    bool submit;
    bool copy;
    bool locked;
    bool interactable;
    bool turnsOn;
    int lockReports;
};

// All sixteen combinations of the four flags. A tab turns on only when it is interactable and not
// locked. A report is made only when it is interactable, locked and the original, whether by click
// or by submit.
const TabUseCase kTabUses[] = {
    {"click original", false, false, false, true, true, 0},
    {"click original not interactable", false, false, false, false, false, 0},
    {"click copy", false, true, false, true, true, 0},
    {"click copy not interactable", false, true, false, false, false, 0},
    {"submit original", true, false, false, true, true, 0},
    {"submit original not interactable", true, false, false, false, false, 0},
    {"submit copy", true, true, false, true, true, 0},
    {"submit copy not interactable", true, true, false, false, false, 0},
    {"click locked original", false, false, true, true, false, 1},
    {"click locked original not interactable", false, false, true, false, false, 0},
    {"click locked copy", false, true, true, true, false, 0},
    {"click locked copy not interactable", false, true, true, false, false, 0},
    {"submit locked original", true, false, true, true, false, 1},
    {"submit locked original not interactable", true, false, true, false, false, 0},
    {"submit locked copy", true, true, true, true, false, 0},
    {"submit locked copy not interactable", true, true, true, false, false, 0},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TabUseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TabUseCase& c, std::ostream* os) {
    *os << c.what;
}

// TabTest already derives from the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class TabUseTable : public TabTest, public ::testing::WithParamInterface<TabUseCase> {};

TEST_P(TabUseTable, TheTabIsUsedOrIgnored) {
    const TabUseCase& c = GetParam();
    CustomToggleTab* a = tab("A", {600, 540});
    CustomToggleTab* original = tab("B", {960, 540});
    a->setIsOn(true);
    int reports = 0;
    // Lock, callback and interactable are all set before any copy is made, so a copy is taken from
    // a tab in the state under test.
    original->isLocked = c.locked;
    original->OnClickOnLock = [&] { ++reports; };
    original->setInteractable(c.interactable);
    frame();
    CustomToggleTab* t = original;
    Vector2 at{960, 540};
    if (c.copy) {
        engine::GameObject* o =
            engine::GameObject::instantiate(*original->gameObject(), &group->transform());
        auto& rect = engine::RectTransform::of(*o);
        // The copy starts on top of the original. Moved by 350, its centre is at 1310 and it spans
        // 1210 to 1410, clear of the original at 860 to 1060, so a tap reaches just one of them.
        rect.setAnchoredPosition(rect.anchoredPosition() + Vector2{350, 0});
        at = {1310, 540};
        t = o->getComponent<CustomToggleTab>();
        ASSERT_NE(t, nullptr);
        // The copy needs a first frame of its own to find the group.
        frame();
    }
    // The tab starts off, so finding it on afterwards is the effect of the use.
    ASSERT_FALSE(t->isOn());
    if (c.submit) {
        // A submit goes to the selected object and not to a position, so the tab has to be
        // selected first.
        events->setSelectedGameObject(t->gameObject());
        events->submit();
    } else {
        tap(at);
    }
    EXPECT_EQ(t->isOn(), c.turnsOn);
    // A was on from the start and goes off exactly when the used tab comes on. For a copy this
    // also shows that it belongs to the same group.
    EXPECT_EQ(a->isOn(), !c.turnsOn);
    EXPECT_EQ(reports, c.lockReports);
}

// Test names may hold only letters, digits and underscores, so the descriptions, which contain
// spaces, are converted first.
INSTANTIATE_TEST_SUITE_P(Cases, TabUseTable, ::testing::ValuesIn(kTabUses), [](const auto& param) {
    return engine::test::identifier(param.param.what);
});

}  // namespace
}  // namespace Utilities::testing
