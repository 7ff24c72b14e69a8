/*
 * Checks where the row, column and table layouts put the children of a parent, by local position
 * for world objects and by anchored position for UI boxes. A test builds a parent with uiRow or
 * worldRow, adds a layout component, sets its distances and calls Align() or AlignByTweener(),
 * then compares the children in order with worked-out positions. Switched-off children get no slot
 * from a layout but stay in the child list, so an index in a test is the child's place under its
 * parent. Tweened and first-frame layouts need frames() to run before their positions are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/utilities/components/horizontal_alignment.hpp"
#include "game/utilities/components/horizontal_alignment_ui.hpp"
#include "game/utilities/components/table_alignment.hpp"
#include "game/utilities/components/table_alignment_ui.hpp"
#include "game/utilities/components/vertical_alignment.hpp"
#include "game/utilities/components/vertical_alignment_ui.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

using namespace Components;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class AlignmentTest : public engine::test::UiFixture {
protected:
    AlignmentTest() : UiFixture(&game::test::resetProcessState) {}

    // A UI parent with `n` 40 x 40 children.
    GameObject* uiRow(int n) {
        GameObject* root = box("Row", {960, 540}, {800, 400});
        // Each child has the same centre as its parent and so starts at anchored position {0, 0};
        // the first-frame test relies on this.
        for (int i = 0; i < n; ++i)
            box("Item" + std::to_string(i), {960, 540}, {40, 40}, root);
        return root;
    }
    GameObject* worldRow(int n) {
        GameObject* root = GameObject::create("WorldRow");
        for (int i = 0; i < n; ++i) {
            GameObject* c = GameObject::create("Item" + std::to_string(i));
            c->transform().setParent(&root->transform(), false);
            // No expected position below uses 7, so a child that a layout skipped shows up in the
            // comparison. The z of 3 lets a test tell whether a layout touched the child at all.
            c->transform().setLocalPosition({7, 7, 3});
        }
        return root;
    }
    static std::vector<Vector2> anchored(GameObject* root) {
        std::vector<Vector2> out;
        for (const auto& c : root->children())
            out.push_back(RectTransform::of(*c).anchoredPosition());
        return out;
    }
    // Also expects z to be 0. Since worldRow starts its children at z 3, call this only after a
    // layout has placed every child.
    static std::vector<Vector2> local(GameObject* root) {
        std::vector<Vector2> out;
        for (const auto& c : root->children()) {
            EXPECT_EQ(c->transform().localPosition().z, 0.0f);
            out.push_back(c->transform().localPosition().xy());
        }
        return out;
    }
    static void expectAt(const std::vector<Vector2>& got, const std::vector<Vector2>& want) {
        // A size mismatch ends the helper here, before the loop can index past the shorter list.
        // It ends only the helper: the calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE("child " + std::to_string(i));
            EXPECT_NEAR(got[i].x, want[i].x, 1e-3f);
            EXPECT_NEAR(got[i].y, want[i].y, 1e-3f);
        }
    }
};

// A row holds ten children unless they all together need more than a non-zero container width;
// then it holds as many cells as fit. Twelve children at 100 need 1200: against 450 that gives 450
// / 100, rounded down to 4 a row, while 1500 is enough and leaves rows of ten.
TEST_F(AlignmentTest, UiRowsWrapAtTenOrAtTheContainerWidth) {
    struct Case {
        const char* name;
        float maxWidth;
        int perRow;
    } cases[] = {
        {"no width: rows of ten", 0, 10},
        {"twelve do not fit 450: rows of four", 450, 4},
        {"twelve fit 1500: rows of ten", 1500, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = uiRow(12);
        auto* h = root->addComponent<HorizontalAlignmentUI>();
        h->cellDistance = 100;
        h->maxContainerWidth = c.maxWidth;
        h->alignmentType = HorizontalAlignmentUI::Alignment::Left;
        h->Align();
        EXPECT_EQ(h->PerRow(), c.perRow);
        const auto at = anchored(root);
        // The first of the second row starts the row again, one row down.
        EXPECT_NEAR(at[c.perRow].x, at[0].x, 1e-3f);
        EXPECT_NEAR(at[c.perRow].y, at[0].y - 100, 1e-3f);
        // The last child of the first row is perRow - 1 steps from the first: 900 for rows of ten,
        // 300 for rows of four.
        EXPECT_NEAR(at[c.perRow - 1].x, at[0].x + 100.0f * (c.perRow - 1), 1e-3f);
        GameObject::destroy(root);
    }
}

// Left starts at minus half the width, -250 / 2 = -125. The fourth child is one column over and
// one row down, so x is -125 + 100 = -25 and y is 10 - 100 = -90. Right puts the second column at
// +125 with y 0, which leaves 25 and -10 for the first column.
TEST_F(AlignmentTest, UiRowAlignmentsAndTheShortLastRow) {
    // Five children, rows of two (|100 x 5| > 250), tilted by 10 a column.
    struct Case {
        const char* name;
        HorizontalAlignmentUI::Alignment align;
        std::vector<Vector2> want;
    } cases[] = {
        {"left",
         HorizontalAlignmentUI::Alignment::Left,
         {{-125, 0}, {-25, 10}, {-125, -100}, {-25, -90}, {-125, -200}}},
        // Centred on the overall last child (x 0): nothing shifts sideways; all rise by 10.
        {"center",
         HorizontalAlignmentUI::Alignment::Center,
         {{0, 10}, {100, 20}, {0, -90}, {100, -80}, {0, -190}}},
        // The short last row starts at the left slot of a full row.
        {"right",
         HorizontalAlignmentUI::Alignment::Right,
         {{25, -10}, {125, 0}, {25, -110}, {125, -100}, {25, -210}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = uiRow(5);
        auto* h = root->addComponent<HorizontalAlignmentUI>();
        h->cellDistance = 100;
        h->maxContainerWidth = 250;
        h->yOffset = 10;
        h->alignmentType = c.align;
        h->Align();
        expectAt(anchored(root), c.want);
        GameObject::destroy(root);
    }
}

// Children whose index is the same as in the previous Align() are not looked up again, so a
// repeated call on an unchanged row counts 0.
TEST_F(AlignmentTest, UiRowLooksUpOnlyChildrenThatChanged) {
    GameObject* root = uiRow(4);
    auto* h = root->addComponent<HorizontalAlignmentUI>();
    h->cellDistance = 50;
    h->Align();
    EXPECT_EQ(h->LookedUp(), 4);
    h->Align();
    EXPECT_EQ(h->LookedUp(), 0);
    // Switching the second off moves the third and fourth up one index each.
    root->children()[1]->setActive(false);
    h->Align();
    EXPECT_EQ(h->LookedUp(), 2);
    // The switched-off child is still listed at index 1, so 2 and 3 name the same boxes as before.
    // They now fill the second and third slots, 50 and 100 from the first child.
    const auto at = anchored(root);
    EXPECT_NEAR(at[2].x - at[0].x, 50, 1e-3f);
    EXPECT_NEAR(at[3].x - at[0].x, 100, 1e-3f);
}

// Five cells of 100 need 500, more than the 400 available, so the distance becomes 400 / 5 = 80.
// The width is divided by the number of children, not of gaps, which is why the last one stands at
// 320. Align() stores the result in cellDistance, and the original 100 is lost.
TEST_F(AlignmentTest, WorldRowSqueezesItsDistanceAndKeepsIt) {
    GameObject* root = worldRow(5);
    auto* h = root->addComponent<HorizontalAlignment>();
    h->cellDistance = 100;
    h->maxContainerWidth = 400;
    h->Align();
    EXPECT_FLOAT_EQ(h->cellDistance, 80);
    expectAt(local(root), {{0, 0}, {80, 0}, {160, 0}, {240, 0}, {320, 0}});
    // Two children fit 400 at 80 apart, so it stays 80 rather than going back to 100.
    root->children()[0]->setActive(false);
    root->children()[1]->setActive(false);
    root->children()[2]->setActive(false);
    h->Align();
    EXPECT_FLOAT_EQ(h->cellDistance, 80);
}

// Each step adds both distances, so a row climbs by yOffset and a column drifts by xOffset. Left
// and Top put the first child on the origin, Right and Bottom the last. Center halves the length
// along the line and shifts the whole line by one offset across it: the row is 2 x 2 = 4 long, so
// it starts at x -2 and y 1.
TEST_F(AlignmentTest, WorldRowAndColumnsByAlignment) {
    GameObject* row = worldRow(3);
    auto* h = row->addComponent<HorizontalAlignment>();
    h->cellDistance = 2;
    h->yOffset = 1;
    struct HCase {
        HorizontalAlignment::Alignment align;
        std::vector<Vector2> want;
    } rows[] = {
        {HorizontalAlignment::Alignment::Left, {{0, 0}, {2, 1}, {4, 2}}},
        {HorizontalAlignment::Alignment::Center, {{-2, 1}, {0, 2}, {2, 3}}},
        {HorizontalAlignment::Alignment::Right, {{-4, -2}, {-2, -1}, {0, 0}}},
    };
    for (const HCase& c : rows) {
        h->alignmentType = c.align;
        // The same children are placed anew for every case, so a layout must not build on the
        // positions left by the one before.
        h->Align();
        expectAt(local(row), c.want);
    }

    struct VCase {
        VerticalAlignment::Alignment align;
        std::vector<Vector2> want;
    } columns[] = {
        {VerticalAlignment::Alignment::Top, {{0, 0}, {1, 3}, {2, 6}}},
        {VerticalAlignment::Alignment::Center, {{1, -3}, {2, 0}, {3, 3}}},
        {VerticalAlignment::Alignment::Bottom, {{-2, -6}, {-1, -3}, {0, 0}}},
    };
    GameObject* world = worldRow(3);
    auto* v = world->addComponent<VerticalAlignment>();
    GameObject* ui = uiRow(3);
    auto* vu = ui->addComponent<VerticalAlignmentUI>();
    // The UI column is a VerticalAlignment too, so one loop can set up both. The same expected
    // numbers then serve for local and for anchored positions.
    for (VerticalAlignment* a : std::initializer_list<VerticalAlignment*>{v, vu}) {
        a->rowDistance = 3;
        a->xOffset = 1;
    }
    for (const VCase& c : columns) {
        v->alignmentType = vu->alignmentType = c.align;
        v->Align();
        vu->Align();
        expectAt(local(world), c.want);
        expectAt(anchored(ui), c.want);
    }
}

// A horizontal layout fills rows of maxColumn children, a vertical one columns of maxRow; the
// limit that a case does not use is 0. The rows or columns are centred around 0 as a block: three
// rows 50 apart lie at 50, 0 and -50, two at 25 and -25.
TEST_F(AlignmentTest, TablesDealRowsAndColumns) {
    using UI = TableAlignmentUI;
    struct Case {
        const char* name;
        UI::TableLayoutType layout;
        UI::Alignment align;
        int n, maxColumn, maxRow;
        // In a short last group the alignment decides where the lone child goes. Centred rows keep
        // it under the first column at -100, whereas right-aligned rows end on their own last
        // child, so it stands at x 0.
        std::vector<Vector2> want;
        // Counted from 0: seven children in rows of three make three rows, so the last index is 2.
        int lastGroup;
    } cases[] = {
        // Rows of 3, 3, 1 counted down from the top; the lone child sits under the first
        // column.
        {"centred rows, short last row",
         UI::TableLayoutType::Horizontal,
         UI::Alignment::Center,
         7,
         3,
         0,
         {{-100, 50}, {0, 50}, {100, 50}, {-100, 0}, {0, 0}, {100, 0}, {-100, -50}},
         2},
        {"left rows",
         UI::TableLayoutType::Horizontal,
         UI::Alignment::Left,
         4,
         3,
         0,
         {{0, 25}, {100, 25}, {200, 25}, {0, -25}},
         1},
        {"right rows",
         UI::TableLayoutType::Horizontal,
         UI::Alignment::Right,
         4,
         3,
         0,
         {{-200, 25}, {-100, 25}, {0, 25}, {0, -25}},
         1},
        // Columns of 2, 2, 1 across a width of 200; the lone child lines up at the bottom.
        {"centred columns",
         UI::TableLayoutType::Vertical,
         UI::Alignment::Center,
         5,
         0,
         2,
         {{-100, -25}, {-100, 25}, {0, -25}, {0, 25}, {100, -25}},
         2},
        {"top columns",
         UI::TableLayoutType::Vertical,
         UI::Alignment::Top,
         3,
         0,
         2,
         {{-50, -50}, {-50, 0}, {50, 0}},
         1},
        {"a group size of 0 counts as 1",
         UI::TableLayoutType::Horizontal,
         UI::Alignment::Left,
         2,
         0,
         0,
         {{0, 25}, {0, -25}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = uiRow(c.n);
        auto* t = root->addComponent<UI>();
        t->tableLayoutType = c.layout;
        t->alignmentType = c.align;
        t->maxColumn = c.maxColumn;
        t->maxRow = c.maxRow;
        t->columnDistance = 100;
        t->rowDistance = 50;
        t->Align();
        expectAt(anchored(root), c.want);
        EXPECT_EQ(t->LastGroupIndex(), c.lastGroup);
        GameObject::destroy(root);
    }
}

// Unlike the UI table, this one fills upwards and centres a short row by its own length. Three
// columns 2 apart span 4 and three rows 1 apart span 2, so the first row lies at y -2 / 2 = -1 and
// the lone child at {0, 1}.
TEST_F(AlignmentTest, WorldTableCentresEveryRowOnItself) {
    GameObject* root = worldRow(7);
    auto* t = root->addComponent<TableAlignment>();
    t->tableLayoutType = TableAlignment::TableLayoutType::Horizontal;
    t->alignmentType = TableAlignment::Alignment::Center;
    t->maxColumn = 3;
    t->columnDistance = 2;
    t->rowDistance = 1;
    t->Align();
    EXPECT_FLOAT_EQ(t->width, 4);
    EXPECT_FLOAT_EQ(t->height, 2);
    // Rows count up from the bottom; the lone child of the last row is centred on itself.
    expectAt(local(root), {{-2, -1}, {0, -1}, {2, -1}, {-2, 0}, {0, 0}, {2, 0}, {0, 1}});
}

TEST_F(AlignmentTest, NoActiveChildrenPlaceNothingAndFinishAtOnce) {
    GameObject* ui = uiRow(2);
    GameObject* world = worldRow(2);
    for (GameObject* root : {ui, world}) {
        // Switched off before the layouts are added, so none of them ever has a child to place.
        for (const auto& c : root->children())
            c->setActive(false);
    }
    auto* tu = ui->addComponent<TableAlignmentUI>();
    tu->maxColumn = 3;
    tu->columnDistance = tu->rowDistance = 10;
    auto* tw = world->addComponent<TableAlignment>();
    tw->tableLayoutType = TableAlignment::TableLayoutType::Vertical;
    tw->maxRow = 2;
    std::vector<MyAlignment*> layouts = {tu, tw, ui->addComponent<HorizontalAlignmentUI>(),
                                         world->addComponent<HorizontalAlignment>()};
    int finished = 0;
    for (MyAlignment* a : layouts) {
        a->Align();
        a->AlignByTweener([&finished] { ++finished; });
    }
    // No frame has run yet, so each callback must have been called from inside AlignByTweener()
    // itself.
    EXPECT_EQ(finished, 4);
    // With nothing placed there is no last group, which reads as -1 rather than 0, the index of a
    // first group.
    EXPECT_EQ(tu->LastGroupIndex(), -1);
    EXPECT_FLOAT_EQ(tu->Width(), 0);
    EXPECT_FLOAT_EQ(tw->height, 0);
    // The switched-off children stay where they were.
    EXPECT_EQ(world->children()[0]->transform().localPosition().z, 3.0f);
}

TEST_F(AlignmentTest, TweenedLayoutsSlideLinearlyAndFinishOnce) {
    GameObject* root = uiRow(3);
    for (const auto& c : root->children())
        RectTransform::of(*c).setAnchoredPosition({0, 0});
    auto* h = root->addComponent<HorizontalAlignmentUI>();
    h->cellDistance = 100;
    h->tweenTime = 0.5f;
    h->alignmentType = HorizontalAlignmentUI::Alignment::Left;
    int finished = 0;
    h->AlignByTweener([&finished] { ++finished; });
    frames(2, 0.125);  // the slide makes its first step in the frame after it starts
    frames(1, 0.125);
    // Three frames of 0.125 s make 0.375 s, less than the tween time of 0.5 s, so the third child
    // must be strictly between its start at 0 and its target at 200.
    const float half = anchored(root)[2].x;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 200.0f);
    EXPECT_TRUE(h->Moving());
    EXPECT_EQ(finished, 0);
    // Seven frames in total are 0.875 s, past the end even with the late first step. The surplus
    // frames also show that the callback is not repeated.
    frames(4, 0.125);
    EXPECT_EQ(finished, 1);
    expectAt(anchored(root), {{0, 0}, {100, 0}, {200, 0}});

    // A second request stops the first: only the second finishes.
    int first = 0, second = 0;
    auto* t = root->addComponent<TableAlignmentUI>();
    // One child per row makes three rows 10 apart, so y runs 10, 0, -10, and x has to slide back
    // to 0 from the 0, 100 and 200 left by the row layout.
    t->maxColumn = 1;
    t->rowDistance = 10;
    t->tweenTime = 0.5f;
    t->AlignByTweener([&first] { ++first; });
    frames(2, 0.125);
    t->AlignByTweener([&second] { ++second; });
    // Eight frames are 1 s, twice the tween time, so the first callback would have come by now if
    // its slide had merely been delayed.
    frames(8, 0.125);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    expectAt(anchored(root), {{0, 10}, {0, 0}, {0, -10}});
}

// The children start at {0, 0}, so a pair that has moved apart shows that its layout ran. Of the
// two rows only the one with autoWhenStart set is aligned; the column is aligned although the test
// sets no flag on it.
TEST_F(AlignmentTest, RowsAndColumnsAlignOnTheirFirstFrameTablesWait) {
    GameObject* row = uiRow(2);
    auto* h = row->addComponent<HorizontalAlignmentUI>();
    h->cellDistance = 100;
    h->alignmentType = HorizontalAlignmentUI::Alignment::Left;
    GameObject* auto_ = uiRow(2);
    auto* ha = auto_->addComponent<HorizontalAlignmentUI>();
    ha->cellDistance = 100;
    ha->autoWhenStart = true;
    GameObject* column = uiRow(2);
    column->addComponent<VerticalAlignmentUI>()->rowDistance = 30;
    GameObject* table = uiRow(2);
    auto* t = table->addComponent<TableAlignmentUI>();
    t->maxColumn = 2;
    t->columnDistance = 100;
    // Two columns 100 apart would move at least one child away from {0, 0}, so finding the same
    // positions later shows that the table was not aligned.
    const auto before = anchored(table);
    frames(2);
    expectAt(anchored(row), {{0, 0}, {0, 0}});
    expectAt(anchored(auto_), {{0, 0}, {100, 0}});
    expectAt(anchored(column), {{0, 0}, {0, 30}});
    expectAt(anchored(table), before);
}

}  // namespace
}  // namespace Utilities::testing
