/*
 * Checks scroll views that show long lists with a few item objects, moving and refilling them as
 * the content scrolls. A helper builds a masked window, its content, an item template and the view
 * under test; most tests then run a frame, call Init with a count and read the items in use. Items
 * count their fills, so a test can tell a moved object from an untouched one. Positions follow
 * from centred pivots: the content's anchored y grows as the list scrolls down, from minus to plus
 * half the hidden height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/utilities/components/optimized_horizontal_scroll_view.hpp"
#include "game/utilities/components/optimized_scroll_item.hpp"
#include "game/utilities/components/optimized_scroll_view.hpp"
#include "game/utilities/components/optimized_vertical_scroll_view.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

using Components::OptimizedHorizontalScrollView;
using Components::OptimizedScrollItem;
using Components::OptimizedScrollView;
using Components::OptimizedScrollViewBase;
using Components::OptimizedVerticalScrollView;
using Components::ScrollDirection;
using engine::RectTransform;
using engine::Vector2;

// Counts how often it is filled.
class CountingItem : public OptimizedScrollItem {
public:
    CountingItem() = default;
    // A copied item takes over the count of its source, so tests compare fills before and after a
    // step and do not rely on absolute values.
    CountingItem(const CountingItem&) = default;
    // The base still gets the index, so filling works as in a plain item and only the count is
    // added.
    void UpdateContent(int pIndex) override {
        OptimizedScrollItem::UpdateContent(pIndex);
        ++fills;
    }
    int fills = 0;
};

// A 400 x 500 window over rows of 50: ten rows show at once.
class RecyclingTest : public engine::test::UiFixture {
protected:
    RecyclingTest() : UiFixture(&game::test::resetProcessState) {}

    // Builds a complete view but does not initialise it. Callers set columns, spacing, direction
    // or total on the result before they step the first frame. The template hangs under the
    // window, not the content, and so is not one of the rows.
    template <class View>
    View* make(Vector2 window = {400, 500}, Vector2 item = {380, 50}, bool horizontal = false) {
        engine::GameObject* viewObject = box("View", {960, 540}, window);
        viewObject->addComponent<engine::RectMask>();
        engine::GameObject* content = box("Content", {960, 540}, {0, 0}, viewObject);
        engine::GameObject* templ = box("Item", {960, 540}, item, viewObject);
        templateItem = templ->addComponent<CountingItem>();
        scroll = viewObject->addComponent<engine::ScrollRect>();
        scroll->setContent(&RectTransform::of(*content));
        scroll->horizontal = horizontal;
        scroll->vertical = !horizontal;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        View* view = viewObject->addComponent<View>();
        view->scrollView = scroll;
        view->container = &RectTransform::of(*content);
        view->mask = &RectTransform::of(*viewObject);
        view->itemTemplate = templateItem;
        return view;
    }

    // The order is that of the view's list, which need not follow the rows once objects have been
    // recycled; tests that scroll sort the result first.
    static std::vector<int> indices(const OptimizedScrollViewBase& v) {
        std::vector<int> out;
        for (OptimizedScrollItem* i : v.GetListItem())
            out.push_back(i->Index());
        return out;
    }
    static std::vector<int> fills(const OptimizedScrollViewBase& v) {
        std::vector<int> out;
        // The cast holds because make installs a CountingItem as the template for the view's
        // items.
        for (OptimizedScrollItem* i : v.GetListItem())
            out.push_back(static_cast<CountingItem*>(i)->fills);
        return out;
    }
    // The list's item objects, in use or not (the template aside).
    int itemObjects() const {
        int n = 0;
        // Passing true includes inactive objects, so spare items waiting in the pool are counted
        // too.
        for (auto* item : engine::GameObject::findObjectsOfType<CountingItem>(true))
            n += item != templateItem;
        return n;
    }
    // The centre of an item in the window's units, y up.
    Vector2 inWindow(const OptimizedScrollItem& item) const {
        RectTransform& r = RectTransform::of(*item.gameObject());
        return RectTransform::of(*scroll->gameObject()).worldToLocal(r.position());
    }

    // Both point into the view made last; a test that calls make in a loop destroys the old view
    // through scroll before making the next.
    CountingItem* templateItem = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

struct CountCase {
    int total;
    int inUse;
};

TEST_F(RecyclingTest, KeepsTheWindowPlusTheBufferWhateverTheCount) {
    // Ten rows fit and two more are the buffer, so the number in use follows the total up to 12
    // and stays there: 11 gives 11, while 100 and 1000 both give 12.
    const CountCase cases[] = {{0, 0},   {1, 1},   {3, 3},    {10, 10},
                               {11, 11}, {12, 12}, {100, 12}, {1000, 12}};
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.total);
        auto* view = make<OptimizedVerticalScrollView>();
        frame();
        view->Init(c.total, true);
        frame();
        EXPECT_EQ(view->OptimizedTotal(), c.inUse);
        std::vector<int> expected(static_cast<std::size_t>(c.inUse));
        for (int i = 0; i < c.inUse; ++i)
            expected[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(indices(*view), expected);
        // Never fewer than the pool's first five, never more than in use.
        EXPECT_EQ(view->PooledCount(), std::max(5, c.inUse));
        EXPECT_FALSE(templateItem->gameObject()->activeSelf());
        if (c.inUse > 0) {
            // The first row sits at the window's top, the rest below, 50 apart.
            const auto items = view->GetListItem();
            // The window's centre is 0 and its top edge 250, so a row 50 high has its centre at
            // 225.
            EXPECT_NEAR(inWindow(*items[0]).y, 225.0f, 0.01f);
            if (c.inUse > 1) {
                EXPECT_NEAR(inWindow(*items[1]).y, 175.0f, 0.01f);
            }
        }
        engine::GameObject::destroy(scroll->gameObject());
        // The frame lets the destruction take effect, so every count starts with a fresh view and
        // an empty pool.
        frame();
    }
}

TEST_F(RecyclingTest, AHundredEntriesScrolledToTheEndShow88To99InTwelveObjects) {
    auto* view = make<OptimizedVerticalScrollView>();
    frame();
    view->Init(100, true);
    frame();
    EXPECT_EQ(itemObjects(), 12);
    // A normalized position of 0 is the bottom of the list and 1 the top.
    scroll->setVerticalNormalizedPosition(0.0f);
    frame();
    std::vector<int> shown = indices(*view);
    std::sort(shown.begin(), shown.end());
    std::vector<int> expected;
    for (int i = 88; i < 100; ++i)
        expected.push_back(i);
    EXPECT_EQ(shown, expected);
    // The same twelve objects serve the other end of the list: scrolling must refill items, never
    // create them.
    EXPECT_EQ(itemObjects(), 12);
    // Each object sits at its entry's row.
    for (OptimizedScrollItem* item : view->GetListItem()) {
        RectTransform& r = RectTransform::of(*item->gameObject());
        // The content is 5000 high, so its top edge is at 2500. Entry 99 gives 2500 - 25 - 4950 =
        // -2475, half a row above the bottom edge at -2500.
        EXPECT_NEAR(r.anchoredPosition().y, 2500.0f - 25.0f - 50.0f * item->Index(), 0.01f);
    }
    view->MoveToTop();
    frame();
    shown = indices(*view);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 11);
}

TEST_F(RecyclingTest, ScrollingByOneRowRefillsExactlyOneObject) {
    auto* view = make<OptimizedVerticalScrollView>();
    frame();
    view->Init(100, true);
    // Far enough down that the buffer no longer holds the first rows.
    scroll->content()->setAnchoredPosition(scroll->content()->anchoredPosition() +
                                           Vector2{0, 50.0f * 20});
    frame();
    // Read after the jump of twenty rows has settled, so its refills stay out of the comparison.
    const std::vector<int> before = fills(*view);
    const std::vector<int> shownBefore = indices(*view);
    scroll->content()->setAnchoredPosition(scroll->content()->anchoredPosition() +
                                           Vector2{0, 50.0f});
    frame();
    const std::vector<int> after = fills(*view);
    int refilled = 0;
    // Adding up the differences gives the total number of refills even if the list changes its
    // order between the two readings.
    for (std::size_t i = 0; i < after.size(); ++i)
        refilled += after[i] - before[i];
    // One row leaves at the top and one enters at the bottom, so the object that leaves is the one
    // refilled. More than one would mean rows that stay visible are filled again on each step.
    EXPECT_EQ(refilled, 1) << ::testing::PrintToString(shownBefore) << " "
                           << ::testing::PrintToString(indices(*view)) << " "
                           << ::testing::PrintToString(before) << " "
                           << ::testing::PrintToString(after);
    EXPECT_NE(indices(*view), shownBefore);
}

TEST_F(RecyclingTest, InitWithTheSameCountAndNoForceChangesNothing) {
    auto* view = make<OptimizedVerticalScrollView>();
    frame();
    // The first Init sets up the list even without force, because the count is new to the view.
    view->Init(40, false);
    const std::vector<int> before = fills(*view);
    scroll->setVerticalNormalizedPosition(0.5f);
    frame();
    const Vector2 at = scroll->content()->anchoredPosition();
    const std::vector<int> shown = indices(*view);
    // A repeated Init has to keep the scroll position, so a caller may refresh with the same count
    // without throwing the player back to the top.
    view->Init(40, false);
    frame();
    EXPECT_EQ(scroll->content()->anchoredPosition(), at);
    EXPECT_EQ(indices(*view), shown);
    EXPECT_NE(fills(*view), before);  // the scroll refilled some, the Init none
    const std::vector<int> now = fills(*view);
    // Here no frame passes and nothing scrolls, so any extra fill could only come from Init
    // itself.
    view->Init(40, false);
    EXPECT_EQ(fills(*view), now);
}

TEST_F(RecyclingTest, ForcedReInitsKeepTheSamePoolAndBuffer) {
    auto* view = make<OptimizedVerticalScrollView>({400, 500}, {120, 50});
    view->totalCellOnRow = 3;
    frame();
    view->Init(1000, true);
    const int pooled = view->PooledCount();
    const int inUse = view->OptimizedTotal();
    // The buffer is two rows, and with three cells in each that makes 6 cells.
    EXPECT_EQ(view->BufferCells(), 6);
    // Ten rows of three fill the window, and the buffer comes on top.
    EXPECT_EQ(inUse, 30 + 6);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        view->Init(1000, true);
        frame();
        EXPECT_EQ(view->PooledCount(), pooled);
        EXPECT_EQ(view->OptimizedTotal(), inUse);
        EXPECT_EQ(view->BufferCells(), 6);
        // The buffer stays stored in rows. If Init multiplied it by the columns in place, it would
        // go 2, 6, 18 and the pool would grow with every forced call.
        EXPECT_EQ(view->mTotalBuffer, 2);
        EXPECT_EQ(itemObjects(), pooled);
    }
}

TEST_F(RecyclingTest, AGridPlacesCellsInColumnsAcrossTheContainer) {
    auto* view = make<OptimizedVerticalScrollView>({400, 500}, {120, 50});
    view->totalCellOnRow = 3;
    view->spacing = 10;
    frame();
    view->Init(7, true);
    frame();
    const auto items = view->GetListItem();
    ASSERT_EQ(items.size(), 7u);
    // Container 360 wide; cells 130 apart from its left edge, rows 60 apart from its top.
    EXPECT_FLOAT_EQ(scroll->content()->width(), 360.0f);
    // Seven cells need three rows, the last with a single cell, and each takes 50 plus 10 spacing.
    EXPECT_FLOAT_EQ(scroll->content()->height(), 180.0f);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const Vector2 p =
            RectTransform::of(*items[static_cast<std::size_t>(i)]->gameObject()).anchoredPosition();
        // The column is i % 3 and the row i / 3. Cell 4 is in column 1 of row 1: x = 130 - 180 +
        // 65 = 15 and y = 90 - 25 - 60 = 5. The 65 is half the column step of 130, spacing
        // included, not half the cell's width.
        EXPECT_FLOAT_EQ(p.x, 130.0f * (i % 3) - 180.0f + 65.0f);
        EXPECT_FLOAT_EQ(p.y, 90.0f - 25.0f - 60.0f * (i / 3));
    }
}

TEST_F(RecyclingTest, EveryCellInTheWindowOfALongGridIsShown) {
    // 300 cells in rows of 3, 50 high: ten rows show.
    auto* view = make<OptimizedVerticalScrollView>({400, 500}, {120, 50});
    view->totalCellOnRow = 3;
    frame();
    view->Init(300, true);
    // The positions include both round stops and 0.37, where the window's edge cuts through a row
    // and eleven rows overlap it.
    for (float p : {0.9f, 0.5f, 0.37f, 0.1f, 0.0f}) {
        SCOPED_TRACE(p);
        scroll->setVerticalNormalizedPosition(p);
        frame();
        std::vector<int> shown = indices(*view);
        std::sort(shown.begin(), shown.end());
        // Rows overlapping the window, from how far the content has moved up.
        const float moved = scroll->content()->anchoredPosition().y + 2250.0f;
        const int top = static_cast<int>(moved / 50.0f);
        // Taking off 0.01 leaves out a row that only touches the lower edge: at 450 the sum is
        // 949.99 and the last row 18, not 19. The cap of 99 keeps the end within the list.
        const int bottom = std::min(99, static_cast<int>((moved + 500.0f - 0.01f) / 50.0f));
        for (int cell = top * 3; cell < bottom * 3 + 3; ++cell)
            EXPECT_TRUE(std::binary_search(shown.begin(), shown.end(), cell)) << cell;
    }
}

struct HeightCase {
    const char* name;
    int total;
    float minH, maxH;
    float expected;
};

TEST_F(RecyclingTest, AutoMatchHeightFitsTheViewWithinItsBounds) {
    // The wanted height is 50 per row plus 20, twice the spacing. Four rows give 220; forty would
    // give 2020 and are held at 600; two give 120, raised to 300 when a minimum is set.
    const HeightCase cases[] = {
        {"fits", 4, 0, 0, 200 + 20},
        {"capped", 40, 0, 600, 600},
        {"raised", 2, 300, 0, 300},
        {"bounds off at 0", 2, 0, 0, 100 + 20},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = make<OptimizedVerticalScrollView>();
        view->autoMatchHeight = true;
        view->spacing = 10;
        view->minViewHeight = c.minH;
        view->maxViewHeight = c.maxH;
        // Rows of 40 + 10 spacing.
        RectTransform::of(*templateItem->gameObject()).setSizeDelta({380, 40});
        frame();
        view->Init(c.total, true);
        EXPECT_FLOAT_EQ(view->scrollHeight(), c.expected);
        engine::GameObject::destroy(scroll->gameObject());
        frame();
    }
}

TEST_F(RecyclingTest, MoveToTargetIndexPutsTheRowAtTheTopAtOnceOrOverItsDuration) {
    auto* view = make<OptimizedVerticalScrollView>();
    frame();
    view->Init(100, true);
    frame();
    // Content 5000 high over a 500 window, centred pivot: row r at the top is y = -2250 + 50r.
    view->MoveToTargetIndex(30, false);
    // Without the glide the content is in place when the call returns, before any frame.
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, -2250.0f + 1500.0f);
    frame();
    const std::vector<int> shown = indices(*view);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 30), 1);
    // The end is the last full window, never past it.
    view->MoveToTargetIndex(99, false);
    // Row 99 at the top would need y = 2700, but the content may go no further than 2250.
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 2250.0f);

    // 2050 units at 5000 a second: 0.41 s, on real time.
    engine::Time::setTimeScale(0.0f);
    view->MoveToTargetIndex(49, true);
    // The animated call moves nothing itself; the glide runs in the frames that follow.
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 2250.0f);
    // Fifteen frames are 0.25 s, or about 1250 of the 2050 units, so the content is still on its
    // way to 200.
    frames(15, 1.0 / 60);
    const float midway = scroll->content()->anchoredPosition().y;
    EXPECT_LT(midway, 2250.0f);
    EXPECT_GT(midway, -2250.0f + 2450.0f);
    // Now 35 frames, about 0.58 s, have passed, and the glide has to end exactly on its target
    // without overshooting.
    frames(20, 1.0 / 60);
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, -2250.0f + 2450.0f);

    // Back to the top in the middle of a glide: the glide stops there.
    view->MoveToTargetIndex(90, true);
    frames(5, 1.0 / 60);
    view->MoveToTop();
    // These 40 frames last longer than the rest of the glide would have, so one that was not
    // cancelled would have pulled the content away from the top by now.
    frames(40, 1.0 / 60);
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, -2250.0f);
}

TEST_F(RecyclingTest, ALineViewFillsItselfAndFollowsItsOwnAxis) {
    // Items 100 wide in a 500 wide window: five show, seven are kept.
    auto* view = make<OptimizedScrollView>({500, 120}, {100, 100}, true);
    view->Direction = ScrollDirection::Horizontal;
    // There is no Init call in this test: the view reads its total and sets itself up during the
    // next frames.
    view->total = 50;
    frame();
    frame();
    EXPECT_EQ(view->OptimizedTotal(), 7);
    EXPECT_FLOAT_EQ(scroll->content()->width(), 5000.0f);
    // The window's left edge is at -250, so the first item, 100 wide, has its centre at -200.
    EXPECT_NEAR(inWindow(*view->GetListItem()[0]).x, -200.0f, 0.01f);
    scroll->setHorizontalNormalizedPosition(1.0f);
    frame();
    std::vector<int> shown = indices(*view);
    std::sort(shown.begin(), shown.end());
    // Seven objects for 50 entries: the last set is 43 to 49.
    EXPECT_EQ(shown.front(), 43);
    EXPECT_EQ(shown.back(), 49);
    // Back at the very start the first entries return, though the window position is 0 there.
    scroll->setHorizontalNormalizedPosition(0.0f);
    frame();
    shown = indices(*view);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown.front(), 0);
}

TEST_F(RecyclingTest, AHorizontalListStretchedPastItsEndNeverShowsEntriesPastTheLast) {
    auto* view = make<OptimizedHorizontalScrollView>({500, 120}, {100, 100}, true);
    view->total = 20;
    // Clamped movement would stop the drag at the end, and the view would never meet an offset
    // beyond its list.
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    frame();
    frame();
    ASSERT_EQ(view->OptimizedTotal(), 7);
    // Dragged a long way past the right end.
    scroll->content()->setAnchoredPosition(scroll->content()->anchoredPosition() -
                                           Vector2{3000, 0});
    frame();
    for (int i : indices(*view)) {
        EXPECT_GE(i, 0);
        EXPECT_LT(i, 20);
    }
    // The same count again is no re-initialisation; another count is.
    const std::vector<int> before = fills(*view);
    // Still dragged out of range, the same count refills nothing.
    view->Init(20);
    EXPECT_EQ(fills(*view), before);
    view->Init(3);
    // A shorter list has to release the surplus objects, leaving 3 of the 7 in use.
    EXPECT_EQ(view->OptimizedTotal(), 3);
}

}  // namespace
}  // namespace Utilities::testing
