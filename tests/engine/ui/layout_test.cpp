/*
 * Checks where the horizontal, vertical and grid layout groups put their children, and how a
 * content size fitter resizes its container. A test builds a container of equal boxes, changes the
 * group's settings, runs a layout pass and compares rectangles measured from the container's
 * top-left corner. The container helper fills the list of children that the measuring helpers
 * read, so it has to run first. Row and grid variants come from tables, while the remaining tests
 * state their numbers inline.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

// A child's rectangle in its container's space, from the top-left corner, y down.
struct Placed {
    float x, y, w, h;
    bool operator==(const Placed&) const = default;
};

class LayoutTest : public test::UiFixture {
protected:
    // A 1000 x 200 container centred on the screen with `n` 100 x 50 children.
    template <class Group>
    Group* container(int n, Vector2 size = {1000, 200}) {
        GameObject* c = box("Container", {960, 540}, size);
        for (int i = 0; i < n; ++i)
            children.push_back(&RectTransform::of(*box("Item", {0, 0}, {100, 50}, c)));
        return c->addComponent<Group>();
    }
    static Placed placedOf(const RectTransform& c) {
        // Local positions run from the parent's pivot with y up, so the parent's own edges are
        // taken off. With centred pivots in a 1000-wide parent, a 100-wide child at local x -440
        // has its left edge at -490, and -490 + 500 = 10.
        Rect pr = c.parentRect()->rect();
        Vector3 lp = c.localPosition();
        Rect r = c.rect();
        return {lp.x + r.xMin() - pr.xMin(), pr.yMax() - (lp.y + r.yMax()), r.width, r.height};
    }
    // The active children in creation order.
    std::vector<Placed> placed() {
        std::vector<Placed> out;
        for (RectTransform* c : children) {
            // Leaving out inactive children shifts the indexes: with child 1 switched off, entry 1
            // is child 2.
            if (c->gameObject()->activeSelf())
                out.push_back(placedOf(*c));
        }
        return out;
    }
    void layout() { UiSystem::runPostLate(); }

    std::vector<RectTransform*> children;
};

struct RowCase {
    const char* name;
    bool controlWidth, expandWidth;
    Text::Anchor alignment;
    // Expected left edges. The children and gaps take 3 * 100 + 2 * 5 = 310 of the 970 units
    // inside the padding, leaving 660. Centring therefore starts at 10 + 330 = 340 and right
    // alignment at 10 + 660 = 670.
    std::vector<float> xs;
    // Stays 100 unless the group both controls and expands the width, which gives 100 + 660 / 3 =
    // 320.
    std::vector<float> widths;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// Three 100-wide children in a 1000-wide row, padding 10 left / 20 right, spacing 5.
const RowCase kRowCases[] = {
    {"packed at the left", false, false, Text::Anchor::UpperLeft, {10, 115, 220}, {100, 100, 100}},
    {"packed in the middle",
     false,
     false,
     Text::Anchor::UpperCenter,
     {340, 445, 550},
     {100, 100, 100}},
    {"packed at the right",
     false,
     false,
     Text::Anchor::UpperRight,
     {670, 775, 880},
     {100, 100, 100}},
    // The 660 units to spare go a third to each child's slot.
    {"spread out without resizing",
     false,
     true,
     Text::Anchor::UpperLeft,
     {10, 335, 660},
     {100, 100, 100}},
    {"resized to share the row",
     true,
     true,
     Text::Anchor::UpperLeft,
     {10, 335, 660},
     {320, 320, 320}},
};

class RowTable : public LayoutTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowTable, HorizontalGroupsPlaceChildrenInOrder) {
    const RowCase& c = GetParam();
    auto* g = container<HorizontalLayoutGroup>(3);
    g->setPadding({10, 20, 5, 5});
    g->spacing = 5;
    g->childControlWidth = c.controlWidth;
    g->childForceExpandWidth = c.expandWidth;
    g->childForceExpandHeight = false;
    g->setChildAlignment(c.alignment);
    // Width control works from layout properties, so the 100-unit starting width is given as a
    // preferred width here.
    if (c.controlWidth) {
        for (RectTransform* r : children)
            r->gameObject()->addComponent<LayoutElement>()->preferredWidth = 100;
    }
    layout();
    std::vector<Placed> p = placed();
    ASSERT_EQ(p.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(p[i].x, c.xs[i], 1e-2f) << i;
        EXPECT_NEAR(p[i].w, c.widths[i], 1e-2f) << i;
        EXPECT_NEAR(p[i].y, 5.0f, 1e-3f) << i;
    }
}

// GoogleTest needs names that are unique and free of spaces and punctuation. "packed at the left"
// becomes "packed_at_the_left", so two names differing only in punctuation would clash.
std::string rowCaseName(const ::testing::TestParamInfo<RowCase>& p) {
    return test::identifier(p.param.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowTable, ::testing::ValuesIn(kRowCases), rowCaseName);

TEST_F(LayoutTest, VerticalGroupsSkipInactiveChildrenAndFollowSiblingOrder) {
    auto* g = container<VerticalLayoutGroup>(3, {300, 1000});
    g->spacing = 10;
    g->childForceExpandHeight = false;
    g->childControlWidth = true;
    children[1]->gameObject()->setActive(false);
    layout();
    std::vector<Placed> p = placed();
    ASSERT_EQ(p.size(), 2u);
    // Child 2 follows child 0 directly, at 50 + 10 = 60, with no gap left for the inactive one.
    // Both widths grow from 100 to the container's 300.
    EXPECT_EQ(p[0], (Placed{0, 0, 300, 50}));
    EXPECT_EQ(p[1], (Placed{0, 60, 300, 50}));

    // Switching a child on or moving it re-lays them out in the next pass.
    children[1]->gameObject()->setActive(true);
    children[2]->transform().setAsFirstSibling();
    layout();
    // The sibling order is now 2, 0, 1, which puts the tops at 0, 60 and 120. These two are
    // measured directly because placed() keeps creation order.
    EXPECT_EQ(placedOf(*children[2]), (Placed{0, 0, 300, 50}));
    EXPECT_EQ(placedOf(*children[1]), (Placed{0, 120, 300, 50}));
}

TEST_F(LayoutTest, FlexibleChildrenShareTheSpareRoomByWeight) {
    auto* g = container<HorizontalLayoutGroup>(2, {400, 100});
    g->childControlWidth = true;
    g->childForceExpandWidth = false;
    auto* a = children[0]->gameObject()->addComponent<LayoutElement>();
    auto* b = children[1]->gameObject()->addComponent<LayoutElement>();
    a->preferredWidth = b->preferredWidth = 100;
    a->flexibleWidth = 1;
    b->flexibleWidth = 3;
    layout();
    std::vector<Placed> p = placed();
    // The preferred widths use 200 of the 400 units. The other 200 are split 1 to 3, giving 100 +
    // 50 and 100 + 150.
    EXPECT_NEAR(p[0].w, 150.0f, 1e-3f);
    EXPECT_NEAR(p[1].w, 250.0f, 1e-3f);
}

TEST_F(LayoutTest, IgnoredChildrenKeepTheirPlace) {
    auto* g = container<HorizontalLayoutGroup>(2, {400, 100});
    g->childForceExpandWidth = false;
    children[0]->setAnchoredPosition({77, 33});
    children[0]->gameObject()->addComponent<LayoutElement>()->ignoreLayout = true;
    layout();
    EXPECT_EQ(children[0]->anchoredPosition(), (Vector2{77, 33}));
    // The ignored child takes no room in the row, so the other one starts at 0 instead of 100.
    EXPECT_NEAR(placed()[1].x, 0.0f, 1e-3f);
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    // Columns or rows, depending on the constraint. The flexible case passes 0 and gets its
    // columns from the width: four need 4 * 100 + 3 * 10 = 430, five would need 540.
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    // Cells repeat every 110 across and 60 down. With two rows, six children make three columns,
    // so index 4 is row 1, column 1, at (110, 60); filling three rows column by column reaches the
    // same cell. From the upper right with four columns, it opens row 1 in the rightmost column,
    // at 3 * 110 = 330.
    Placed fifth;  // where the fifth child lands
};

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

// Cells of 100 x 50 with spacing 10 in a 450-wide grid: four columns fit.
const GridCase kGridCases[] = {
    {"flexible rows",
     GridLayoutGroup::Constraint::Flexible,
     0,
     GridLayoutGroup::Corner::UpperLeft,
     GridLayoutGroup::Axis::Horizontal,
     {0, 60, 100, 50}},
    {"two columns",
     GridLayoutGroup::Constraint::FixedColumnCount,
     2,
     GridLayoutGroup::Corner::UpperLeft,
     GridLayoutGroup::Axis::Horizontal,
     {0, 120, 100, 50}},
    {"two rows",
     GridLayoutGroup::Constraint::FixedRowCount,
     2,
     GridLayoutGroup::Corner::UpperLeft,
     GridLayoutGroup::Axis::Horizontal,
     {110, 60, 100, 50}},
    {"from the upper right",
     GridLayoutGroup::Constraint::FixedColumnCount,
     4,
     GridLayoutGroup::Corner::UpperRight,
     GridLayoutGroup::Axis::Horizontal,
     {330, 60, 100, 50}},
    {"column by column",
     GridLayoutGroup::Constraint::FixedRowCount,
     3,
     GridLayoutGroup::Corner::UpperLeft,
     GridLayoutGroup::Axis::Vertical,
     {110, 60, 100, 50}},
};

class GridTable : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTable, GridsFillCellsFromTheStartCorner) {
    const GridCase& c = GetParam();
    auto* g = container<GridLayoutGroup>(6, {450, 400});
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    g->constraint = c.constraint;
    g->constraintCount = c.count;
    g->startCorner = c.corner;
    g->startAxis = c.axis;
    layout();
    Placed fifth = placed()[4];
    EXPECT_NEAR(fifth.x, c.fifth.x, 1e-3f);
    EXPECT_NEAR(fifth.y, c.fifth.y, 1e-3f);
    EXPECT_EQ(fifth.w, c.fifth.w);
    EXPECT_EQ(fifth.h, c.fifth.h);
}

std::string gridCaseName(const ::testing::TestParamInfo<GridCase>& p) {
    return test::identifier(p.param.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridTable, ::testing::ValuesIn(kGridCases), gridCaseName);

TEST_F(LayoutTest, ContentSizeFitterGrowsWithItsLayout) {
    auto* g = container<VerticalLayoutGroup>(4, {300, 10});
    g->setPadding({0, 0, 10, 10});
    g->spacing = 5;
    g->childForceExpandHeight = false;
    auto* fit = g->gameObject()->addComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    layout();
    // The container starts 10 tall and has to grow to 235. Switching one child off removes its
    // height and one gap, so the second check expects 180.
    EXPECT_FLOAT_EQ(RectTransform::of(*g->gameObject()).size().y, 10 + 4 * 50 + 3 * 5 + 10);
    children[3]->gameObject()->setActive(false);
    frame();  // the frame's layout pass picks the change up
    EXPECT_FLOAT_EQ(RectTransform::of(*g->gameObject()).size().y, 10 + 3 * 50 + 2 * 5 + 10);
}

}  // namespace
}  // namespace engine
