/*
 * Checks that scroll views come to rest on an item, for the centred views along both axes and for
 * the one that lines items up on the left. The fixtures build a window, a content whose layout
 * group and size fitter make it as long as its items, and a scroll rect, then attach the view
 * under test. Most motion is faked by placing the content by hand and running frames, so the speed
 * a view sees is the distance moved between two frames; one test sends real pointer events
 * instead. Frames have to run before a view knows its range, so the tests wait for them before
 * dragging.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "game/utilities/components/horizontal_snap_scroll_view.hpp"
#include "game/utilities/components/left_snap_scroll_view.hpp"
#include "game/utilities/components/vertical_snap_scroll_view.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

using Components::AxisSnapScrollView;
using Components::HorizontalSnapScrollView;
using Components::LeftSnapScrollView;
using Components::VerticalSnapScrollView;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// A 200 x 200 window at the screen's centre over five 200 x 200 items in a row (or a column):
// one item shows at a time.
class SnapTest : public engine::test::UiFixture {
protected:
    // The reset function is handed to the base fixture, as in the other game tests, because the
    // views under test are game components.
    SnapTest() : UiFixture(&game::test::resetProcessState) {}

    // Builds the whole scroll view along one axis, 0 across or 1 down, and leaves its scroll rect
    // in the scroll member, which at() and setAt() then use. A second call replaces that pointer,
    // so a test destroys the first view before making another.
    template <class View>
    View* make(int axis, int items = 5) {
        GameObject* viewObject = box("View", {960, 540}, {200, 200});
        viewObject->addComponent<engine::Image>();
        viewObject->addComponent<engine::RectMask>();
        GameObject* content = box("Content", {960, 540}, {200, 200}, viewObject);
        RectTransform& c = RectTransform::of(*content);
        // The pivot is on the edge where the list starts, left or top, so the content grows away
        // from it and item 0 stays put however many items follow.
        c.setPivot(axis == 0 ? Vector2{0, 0.5f} : Vector2{0.5f, 1});
        if (axis == 0)
            content->addComponent<engine::HorizontalLayoutGroup>()->childForceExpandWidth = false;
        else
            content->addComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
        // Makes the content as long as its items, 5 * 200 = 1000 by default. The box above only
        // starts it at 200.
        auto* fit = content->addComponent<engine::ContentSizeFitter>();
        (axis == 0 ? fit->horizontalFit : fit->verticalFit) =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < items; ++i) {
            GameObject* item = box("Item" + std::to_string(i), {960, 540}, {200, 200}, content);
            auto* le = item->addComponent<engine::LayoutElement>();
            le->preferredWidth = le->preferredHeight = 200;
        }
        scroll = viewObject->addComponent<engine::ScrollRect>();
        scroll->setContent(&c);
        scroll->horizontal = axis == 0;
        scroll->vertical = axis == 1;
        View* view = viewObject->addComponent<View>();
        view->m_ScrollView = scroll;
        // Reports from the view gather here in order. Tests clear the list when they only care
        // about what comes next.
        view->onIndexChanged = [this](int i) { reported.push_back(i); };
        return view;
    }

    float at(int axis) const {
        Vector2 p = scroll->content()->anchoredPosition();
        return axis == 0 ? p.x : p.y;
    }
    void setAt(int axis, float v) {
        Vector2 p = scroll->content()->anchoredPosition();
        (axis == 0 ? p.x : p.y) = v;
        scroll->content()->setAnchoredPosition(p);
    }
    // A drag that moved the content by `delta` along the axis, as the event system reports it.
    void dragBy(AxisSnapScrollView& view, int axis, float delta) {
        // The event carries no position, so the view can learn the drag's direction and length
        // only from where the content was at the start and where it is now.
        engine::PointerEventData d;
        view.onBeginDrag(d);
        setAt(axis, at(axis) + delta);
        view.onDrag(d);
        view.onEndDrag(d);
    }

    engine::ScrollRect* scroll = nullptr;
    std::vector<int> reported;
};

// Item i rests at -100 - 200 i across (pivot left) and 100 + 200 i down (pivot top).
float restOf(int axis, int i) {
    // For example, item 4 rests at -900 across and at 900 down, the far ends of the range with
    // five items.
    return axis == 0 ? -100.0f - 200.0f * i : 100.0f + 200.0f * i;
}

// The two axes run opposite ways: across, the first item is the maximum (-100) and the last the
// minimum (-900); down, the first is the minimum (100) and the last the maximum (900).
TEST_F(SnapTest, TheRangeComesFromTheItemsAndTheLayout) {
    auto* h = make<HorizontalSnapScrollView>(0);
    frames(2);
    EXPECT_FLOAT_EQ(h->ContentAnchoredXMin(), -900.0f);
    EXPECT_FLOAT_EQ(h->ContentAnchoredXMax(), -100.0f);
    EXPECT_EQ(h->TotalItems(), 5);
    GameObject::destroy(scroll->gameObject());
    auto* v = make<VerticalSnapScrollView>(1);
    frames(2);
    EXPECT_FLOAT_EQ(v->ContentAnchoredYMin(), 100.0f);
    EXPECT_FLOAT_EQ(v->ContentAnchoredYMax(), 900.0f);
}

TEST_F(SnapTest, AFlingSlowingTwoThirdsOfTheWayFocusesTheNextItemAndReportsItOnce) {
    for (int axis : {0, 1}) {
        SCOPED_TRACE(axis);
        // The two branches have different pointer types, so one is cast to the shared base and the
        // other then converts to it.
        AxisSnapScrollView* view =
            axis == 0 ? static_cast<AxisSnapScrollView*>(make<HorizontalSnapScrollView>(0))
                      : make<VerticalSnapScrollView>(1);
        frames(2);
        view->MoveToItem(0, true);
        // Drops anything reported by the move to item 0, so that the list holds only what the
        // fling causes.
        reported.clear();
        const float forward = axis == 0 ? -1.0f : 1.0f;
        // Dragged towards item 1, then gliding: fast first, slow two thirds of the way.
        dragBy(*view, axis, forward * 40.0f);
        // Going across, the content starts at -100, is dragged to -140 and glides to -200 and then
        // -230. Steps of 60 and 30 a frame are too fast to focus an item, so nothing may be
        // reported yet.
        for (float step : {60.0f, 30.0f}) {
            setAt(axis, at(axis) + forward * step);
            frame();
        }
        EXPECT_TRUE(reported.empty());
        // 133 of the 200 to item 1 is two thirds of the way, and only 3 further than the last
        // frame. That is slow enough to snap, and item 1 is the nearer one at 67 against 133.
        setAt(axis, restOf(axis, 0) + forward * 133.0f);
        frame();
        EXPECT_EQ(view->CurrentIndex(), 1);
        EXPECT_FLOAT_EQ(at(axis), restOf(axis, 1));
        // Further frames at rest must not report the same index again.
        frames(5);
        EXPECT_EQ(reported, std::vector<int>{1});
        GameObject::destroy(scroll->gameObject());
        frame();
        // Cleared after the frame that follows the destruction, so nothing reported while the old
        // view goes away counts for the next axis.
        reported.clear();
    }
}

TEST_F(SnapTest, ARealFlingComesToRestOnAnItem) {
    auto* view = make<HorizontalSnapScrollView>(0);
    frames(2, 1.0 / 60);
    view->MoveToItem(0, true);
    events->pointerPress(1, {1000, 540});
    // Six moves of 30 drag 180 to the left, from 1000 to 820. The last two fall outside the
    // window, whose left edge is at 860, and the drag has to carry on there.
    for (int i = 1; i <= 6; ++i) {
        events->pointerMove(1, {1000.0f - 30.0f * i, 540});
        frame(1.0 / 60);
    }
    events->pointerRelease(1, {820, 540});
    frames(240, 1.0 / 60);
    // Which item the fling reaches depends on the scroll rect's inertia, so the test asks only
    // that it left item 0, rests exactly on some item with no speed left, and never reported the
    // same index twice in a row.
    EXPECT_GT(view->CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(at(0), restOf(0, view->CurrentIndex()));
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    for (std::size_t i = 1; i < reported.size(); ++i)
        EXPECT_NE(reported[i], reported[i - 1]);
    EXPECT_EQ(reported.back(), view->CurrentIndex());
}

struct ReactionCase {
    const char* name;
    int axis;
    bool reversed;
    float drag;    // how the last drag moved the content
    float offset;  // where the content stops, from item 2's resting place
    int expected;
};

// An offset of 50 is still nearest to item 2, so only the direction decides. Moving left and
// stopped 50 beyond it, the focus goes on to 3; stopped 50 short of it, it stays on 2; 5 beyond is
// within the reaction of 10. Reversing the list flips the step, 1 instead of 3, but not the places
// where items rest.
TEST_F(SnapTest, PastTheReactionInTheDragsSenseTheFocusMovesOneMore) {
    // The reaction is an item's size / 20: 10.
    const ReactionCase cases[] = {
        {"left past item 2", 0, false, -40, -50, 3},
        {"left short of item 2", 0, false, -40, 50, 2},
        {"left within the reaction", 0, false, -40, -5, 2},
        {"right past item 2", 0, false, 40, 50, 1},
        {"right short of item 2", 0, false, 40, -50, 2},
        {"left past item 2, reversed", 0, true, -40, -50, 1},
        {"up past item 2", 1, false, 40, 50, 3},
        {"down past item 2", 1, false, -40, -50, 1},
        {"up short of item 2", 1, false, 40, -50, 2},
        {"up past item 2, reversed", 1, true, 40, 50, 1},
    };
    for (const ReactionCase& c : cases) {
        SCOPED_TRACE(c.name);
        AxisSnapScrollView* view =
            c.axis == 0 ? static_cast<AxisSnapScrollView*>(make<HorizontalSnapScrollView>(0))
                        : make<VerticalSnapScrollView>(1);
        view->m_ReverseList = c.reversed;
        frames(2);
        view->MoveToItem(2, true);
        frame();
        dragBy(*view, c.axis, c.drag);
        // The content is first put an eighth of the drag before its stop and then moved on to it.
        // A drag of -40 thus ends with a step of -5 in one frame: slow enough to snap, and in the
        // same sense as the drag.
        setAt(c.axis, restOf(c.axis, 2) + c.offset - c.drag / 8);
        frame();
        setAt(c.axis, restOf(c.axis, 2) + c.offset);
        frame();
        EXPECT_EQ(view->CurrentIndex(), c.expected);
        EXPECT_FLOAT_EQ(at(c.axis), restOf(c.axis, c.expected));
        GameObject::destroy(scroll->gameObject());
        frame();
    }
}

// Before any frame the range is unknown, so the request is kept and the index stays at -1. Index 9
// is outside 0 to 4 and must not replace the waiting 3. Once the range is known, -1 is ignored in
// the same way.
TEST_F(SnapTest, MoveToItemBeforeTheFirstFrameWaitsForTheRange) {
    auto* view = make<HorizontalSnapScrollView>(0);
    view->MoveToItem(3, true);
    view->MoveToItem(9, true);  // not an item: ignored
    EXPECT_EQ(view->CurrentIndex(), -1);
    frames(3);
    EXPECT_EQ(view->CurrentIndex(), 3);
    EXPECT_FLOAT_EQ(at(0), restOf(0, 3));
    view->MoveToItem(-1, true);
    EXPECT_EQ(view->CurrentIndex(), 3);
}

TEST_F(SnapTest, CheckScrollReactionStepsOnlyAfterALongEnoughDrag) {
    auto* view = make<HorizontalSnapScrollView>(0);
    frames(2);
    view->MoveToItem(2, true);
    // No frame runs between the drags and the checks, so the view's own snapping cannot interfere.
    // A drag of 5 is under the reaction of 10 and changes nothing, while 30 is over it and steps
    // to 3. Only the index changes: the content stays where the two drags left it, at 5 + 30 = 35
    // past item 2.
    dragBy(*view, 0, -5);
    view->CheckScrollReaction();
    EXPECT_EQ(view->CurrentIndex(), 2);
    dragBy(*view, 0, -30);
    view->CheckScrollReaction();
    EXPECT_EQ(view->CurrentIndex(), 3);
    EXPECT_FLOAT_EQ(at(0), restOf(0, 2) - 35);  // no move
}

// Six items 150 wide in a 400 wide window, the content anchored at the window's left.
class LeftSnapTest : public engine::test::UiFixture {
protected:
    LeftSnapTest() : UiFixture(&game::test::resetProcessState) {}

    LeftSnapScrollView* make(int items) {
        GameObject* viewObject = box("View", {960, 540}, {400, 200});
        viewObject->addComponent<engine::RectMask>();
        GameObject* content = box("Content", {960, 540}, {0, 200}, viewObject);
        RectTransform& c = RectTransform::of(*content);
        // Anchor and pivot are both on the left, so x is simply how far the list is scrolled: 0
        // shows item 0 flush with the window's edge, and item i sits there at -150 * i.
        c.setAnchors({0, 0.5f}, {0, 0.5f});
        c.setPivot({0, 0.5f});
        c.setAnchoredPosition({0, 0});
        content->addComponent<engine::HorizontalLayoutGroup>()->childForceExpandWidth = false;
        content->addComponent<engine::ContentSizeFitter>()->horizontalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < items; ++i) {
            GameObject* item = box("Item", {960, 540}, {150, 200}, content);
            item->addComponent<engine::LayoutElement>()->preferredWidth = 150;
        }
        scroll = viewObject->addComponent<engine::ScrollRect>();
        scroll->setContent(&c);
        scroll->vertical = false;
        // Switched on once set up, the way a panel opens.
        viewObject->setActive(false);
        auto* view = viewObject->addComponent<LeftSnapScrollView>();
        view->mScrollView = scroll;
        viewObject->setActive(true);
        return view;
    }
    float x() const { return scroll->content()->anchoredPosition().x; }
    void setX(float v) { scroll->content()->setAnchoredPosition({v, 0}); }
    // Moves the content as a finger would and waits two frames: the first sees the move, the
    // second sees none, so the view has no speed left at release. The length of the drag alone
    // then decides where it goes.
    void drag(LeftSnapScrollView& view, float by) {
        engine::PointerEventData d;
        view.onBeginDrag(d);
        setX(x() + by);
        view.onDrag(d);
        frame();
        frame();  // held still before the finger lifts
        view.onEndDrag(d);
    }

    engine::ScrollRect* scroll = nullptr;
};

TEST_F(LeftSnapTest, MeasuresShortlyAfterItOpensAndShowsTheFirstItem) {
    auto* view = make(6);
    // Scrolled away before the view has measured, so the 0 checked later shows that measuring
    // brings the list back to the first item.
    setX(-222);
    frame();
    EXPECT_FALSE(view->Measured());
    frames(40);
    ASSERT_TRUE(view->Measured());
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_EQ(view->Items().size(), 6u);
}

TEST_F(LeftSnapTest, ItMeasuresOverAPausedGameToo) {
    // With a time scale of zero, scaled time stands still, so a wait counted in it would never
    // end. The view has to measure all the same.
    engine::Time::setTimeScale(0.0f);
    auto* view = make(6);
    frames(40);
    EXPECT_TRUE(view->Measured());
}

TEST_F(LeftSnapTest, AnEmptyListSwitchesItsObjectOff) {
    // No frame is needed: the view switches its object off while make() activates it.
    auto* view = make(0);
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

struct LeftDragCase {
    const char* name;
    float start;
    float drag;
    float expected;
};

// A drag of 60 is less than half an item (75), so the nearest item alone would pull the list back
// to where it began; being over the reaction, it goes on instead, from -300 to -450 for the third
// item. A drag of 30 is under the reaction and returns to 0.
TEST_F(LeftSnapTest, ADragLongerThanTheReactionGoesOnToTheNextOrPreviousItem) {
    const LeftDragCase cases[] = {
        {"short drag back to the first", 0, -30, 0},   {"long drag on to the second", 0, -60, -150},
        {"long drag back to the first", -150, 60, 0},  {"past half an item", 0, -100, -150},
        {"long drag from the third", -300, -60, -450},
    };
    for (const LeftDragCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = make(6);
        frames(40);
        setX(c.start);
        // Lets the jump to the starting place pass in a frame of its own, so that it is not taken
        // as part of the drag.
        frame();
        drag(*view, c.drag);
        EXPECT_FLOAT_EQ(x(), c.expected);
        GameObject::destroy(scroll->gameObject());
        frame();
    }
}

TEST_F(LeftSnapTest, ASlowDriftWithinHalfAnItemSnapsToTheNearest) {
    make(6);
    frames(40);
    setX(-160);
    frame();
    setX(-164);  // moving 4 a frame, under the spring speed, just past item 1's edge
    frame();
    EXPECT_FLOAT_EQ(x(), -150.0f);
    // At -280 the nearest item rests at -300, only 20 away, but a step of 20 a frame is over the
    // spring speed, so the content is left where it is.
    setX(-260);
    frame();
    setX(-280);  // too fast to snap
    frame();
    EXPECT_FLOAT_EQ(x(), -280.0f);
}

}  // namespace
}  // namespace Utilities::testing
