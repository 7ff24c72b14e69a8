/*
 * Builds small components in a test scene, drives them through their public calls and compares
 * fills, texts, sizes and positions with expected numbers. Each test makes its own objects, and
 * those that loop over a table destroy the object under test at the end of each pass, so that one
 * case cannot touch the next. The resolution fixer and the grid scaler are set up on an inactive
 * object and then switched on, because their result is checked right after activation. The
 * flexible grid is read after a forced rebuild or a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/utilities/components/content_rect_size_filter.hpp"
#include "game/utilities/components/flexible_layout_group.hpp"
#include "game/utilities/components/image_with_text.hpp"
#include "game/utilities/components/progress_text_bar.hpp"
#include "game/utilities/components/resolution_fixer.hpp"
#include "game/utilities/components/ui_grid_scaler.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

using namespace Components;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class WidgetTest : public engine::test::UiFixture {
protected:
    WidgetTest() : UiFixture(&game::test::resetProcessState) {}

    // A 400 x 40 track with its fill and a value text on the fill, found by the bar itself.
    ProgressTextBar* bar(bool byWidth, float minFill = 0.0f) {
        GameObject* root = box("Bar", {960, 540}, {400, 40});
        box("Track", {960, 540}, {400, 40}, root)->addComponent<engine::Image>();
        GameObject* fill = box("Fill", {960, 540}, {400, 40}, root);
        fill->addComponent<engine::Image>();
        box("Value", {960, 540}, {200, 40}, fill)->addComponent<engine::Text>();
        // Added after its children exist and validated last, once the mode and the minimum are
        // set, since no image or text is handed to it here.
        auto* b = root->addComponent<ProgressTextBar>();
        b->fillByBarWidth = byWidth;
        b->minFillRatio = minFill;
        b->Validate();
        return b;
    }
    // Reads the fill back as a share of the bar in either mode. By width it is the fill's width
    // over the 400 that bar() gives the track, so a fill 100 wide reads 0.25. The 400 has to
    // change together with the size in bar().
    static float shown(ProgressTextBar& b) {
        engine::Image* fill = b.imgProgressValue.tryGet();
        return b.fillByBarWidth ? fill->rectTransform().width() / 400.0f : fill->fillAmount();
    }
};

struct FillCase {
    const char* name;
    bool byWidth;
    float minFill;
    float value, max;
    float fill;
    const char* text;
};

// The minimum lifts small values but not zero: 1 of 100 is 0.01 and shows as 0.05, 0 of 100 stays
// at 0, and 30 of 100 is already above it. The text keeps the real value, 1/100, even where the
// fill is lifted.
TEST_F(WidgetTest, AProgressBarFillsToItsValueWithAVisibleMinimum) {
    const FillCase cases[] = {
        {"one of a hundred shows the minimum", false, 0.05f, 1, 100, 0.05f, "1/100"},
        {"nothing shows an empty bar", false, 0.05f, 0, 100, 0.0f, "0/100"},
        {"above the minimum as it is", false, 0.05f, 30, 100, 0.3f, "30/100"},
        {"by width", true, 0.05f, 1, 4, 0.25f, "1/4"},
        {"by width, the minimum", true, 0.1f, 1, 100, 0.1f, "1/100"},
        {"by width, nothing", true, 0.1f, 0, 100, 0.0f, "0/100"},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTextBar* b = bar(c.byWidth, c.minFill);
        // The value goes in before the maximum, so SetMax has to refresh the fill and the text
        // from the value already held.
        b->SetValue(c.value);
        b->SetMax(c.max);
        EXPECT_NEAR(shown(*b), c.fill, 1e-5f);
        EXPECT_EQ(b->txtProgessValueLayer1->text(), c.text);
        EXPECT_TRUE(b->txtProgessValueLayer1->enabled());
        GameObject::destroy(b->gameObject());
    }
}

TEST_F(WidgetTest, AProgressBarWithoutAMaximumHidesItsTexts) {
    ProgressTextBar* b = bar(false);
    GameObject* copy = box("Copy", {960, 540}, {10, 10}, b->gameObject());
    b->txtProgessValueLayer2 = copy->addComponent<engine::Text>();
    // The second layer is assigned after bar() has validated, so the bar is validated again to
    // pick it up. The copy was built 10 x 10, so the 200 x 40 below can only come from the first
    // text.
    b->Validate();
    // The copy takes the first text's size and place.
    EXPECT_EQ(b->txtProgessValueLayer2->rectTransform().size(), (Vector2{200, 40}));
    b->SetMax(10);
    b->SetValue(3);
    EXPECT_EQ(b->txtProgessValueLayer2->text(), "3/10");
    // A maximum of -1 disables both text components. FillAmount still returns the plain ratio, 3 /
    // -1 = -3, with no clamping to the 0 to 1 range.
    b->SetMax(-1);
    EXPECT_FALSE(b->txtProgessValueLayer1->enabled());
    EXPECT_FALSE(b->txtProgessValueLayer2->enabled());
    EXPECT_EQ(b->FillAmount(), -3.0f);
}

TEST_F(WidgetTest, ACountdownBarShowsTheTimeLeftAndARankWhenThereIsOne) {
    ProgressTextBar* b = bar(false);
    b->isTimeCountdown = true;
    // Counting down, the text is the maximum minus the value as hours, minutes and seconds: 3725 -
    // 0 is 3600 + 2 * 60 + 5, so 01:02:05.
    b->SetMax(3725);
    b->SetValue(0);
    EXPECT_EQ(b->txtProgessValueLayer1->text(), "01:02:05");
    b->txtRank = box("Rank", {960, 540}, {40, 40}, b->gameObject())->addComponent<engine::Text>();
    b->SetRank(4);
    EXPECT_EQ(b->txtRank->text(), "4");
    EXPECT_TRUE(b->txtRank->enabled());
    // A negative rank disables only the text component. Active(false) below goes further and
    // switches the game objects off, which activeSelf shows for each object apart from its parent.
    b->SetRank(-1);
    EXPECT_FALSE(b->txtRank->enabled());
    b->Active(false);
    EXPECT_FALSE(b->imgBackground->gameObject()->activeSelf());
    EXPECT_FALSE(b->txtRank->gameObject()->activeSelf());
}

struct AspectCase {
    int width, height;
    float size;
};

TEST_F(WidgetTest, TheResolutionFixerShowsFixedUnitsAcrossNarrowScreens) {
    const AspectCase cases[] = {
        {1080, 2340, 11.7f}, {1080, 1920, 9.6f}, {1920, 1080, 9.6f}, {720, 1600, 12.0f}};
    auto* cam = GameObject::create("Camera")->addComponent<engine::Camera>();
    for (const AspectCase& c : cases) {
        SCOPED_TRACE(c.height);
        engine::Screen::setSize(c.width, c.height);
        GameObject* o = GameObject::create("Fixer");
        // Kept inactive until the camera is assigned, so the fixer has both the camera and the new
        // screen size when it is switched on. No frame runs before the check.
        o->setActive(false);
        o->addComponent<ResolutionFixer>()->camera = cam;
        o->setActive(true);
        EXPECT_NEAR(cam->orthographicSize(), c.size, 1e-3f);
        GameObject::destroy(o);
    }
}

// The rows and columns given are the grid's starting fields. The grid writes its own result back
// into the same fields, which the test compares with the expected pair.
struct FlexCase {
    const char* name;
    FitType fit;
    int rows, columns;
    int children;
    int expectRows, expectColumns;
};

// Uniform, Width and Height start from the square root of the child count, rounded up: 5 children
// give 3, then 5 / 3 rounded up gives 2 for the other side. A fixed side is kept and the other is
// derived, so 2 columns for 5 children need 3 rows. Zero fixed rows count as 1, which puts 3
// children in 3 columns.
TEST_F(WidgetTest, AFlexibleGridShapesItselfToItsChildren) {
    const FlexCase cases[] = {
        {"uniform, five", FitType::Uniform, 0, 0, 5, 2, 3},
        {"uniform, four", FitType::Uniform, 0, 0, 4, 2, 2},
        {"width, five", FitType::Width, 0, 0, 5, 2, 3},
        {"height, seven", FitType::Height, 0, 0, 7, 3, 3},
        {"two columns, five", FitType::FixedColumns, 0, 2, 5, 3, 2},
        {"two rows, five", FitType::FixedRows, 2, 0, 5, 2, 3},
        {"no rows asked for", FitType::FixedRows, 0, 0, 3, 1, 3},
    };
    for (const FlexCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = box("Grid", {960, 540}, {600, 400});
        auto* grid = root->addComponent<FlexibleLayoutGroup>();
        grid->fitType = c.fit;
        grid->rows = c.rows;
        grid->columns = c.columns;
        grid->fitX = grid->fitY = true;
        grid->spacing = {10, 10};
        grid->setPadding({20, 20, 20, 20});
        std::vector<RectTransform*> cells;
        for (int i = 0; i < c.children; ++i)
            cells.push_back(&RectTransform::of(*box("Cell", {960, 540}, {5, 5}, root)));
        engine::LayoutRebuilder::forceRebuild(RectTransform::of(*root));
        EXPECT_EQ(grid->rows, c.expectRows);
        EXPECT_EQ(grid->columns, c.expectColumns);
        // What is left after 20 of padding on both sides and 10 between cells is shared equally.
        // With 3 columns and 2 rows a cell is (600 - 40 - 20) / 3 = 180 wide and (400 - 40 - 10) /
        // 2 = 175 high.
        const float w = (600.0f - 40.0f - 10.0f * (c.expectColumns - 1)) / c.expectColumns;
        const float h = (400.0f - 40.0f - 10.0f * (c.expectRows - 1)) / c.expectRows;
        for (int i = 0; i < c.children; ++i) {
            SCOPED_TRACE(i);
            RectTransform& cell = *cells[static_cast<std::size_t>(i)];
            EXPECT_NEAR(cell.width(), w, 1e-3f);
            EXPECT_NEAR(cell.height(), h, 1e-3f);
            // Left edge and top edge from the grid's top-left corner.
            const Vector2 p = cell.anchoredPosition();
            // Cells fill row by row. The position is the cell's centre with y growing upwards,
            // hence the half sizes and the minus sign. In a 2 x 3 grid, child 4 is in column 1 of
            // row 1: its left edge is at 20 + 190 = 210 and its top edge at 20 + 185 = 205.
            EXPECT_NEAR(p.x - w / 2, 20.0f + (w + 10.0f) * (i % c.expectColumns), 1e-3f);
            EXPECT_NEAR(-p.y - h / 2, 20.0f + (h + 10.0f) * (i / c.expectColumns), 1e-3f);
        }
        GameObject::destroy(root);
    }
}

TEST_F(WidgetTest, AFlexibleGridWithNoActiveChildrenPlacesNothing) {
    GameObject* root = box("Grid", {960, 540}, {600, 400});
    auto* grid = root->addComponent<FlexibleLayoutGroup>();
    GameObject* hidden = box("Hidden", {960, 540}, {5, 5}, root);
    hidden->setActive(false);
    // Rebuilt both by force and by a frame with no active child, so neither path may divide by a
    // zero count or touch the hidden box, which keeps its 5 x 5.
    engine::LayoutRebuilder::forceRebuild(RectTransform::of(*root));
    frame();
    EXPECT_EQ(RectTransform::of(*hidden).size(), (Vector2{5, 5}));
    // A child switched on later is laid out.
    hidden->setActive(true);
    frame();
    // No rebuild is forced this time, so the activation itself has to bring one about. A single
    // child makes one row and, with no padding set, takes the full width of 600.
    EXPECT_EQ(grid->rows, 1);
    EXPECT_NEAR(RectTransform::of(*hidden).width(), 600.0f, 1e-3f);
}

struct ScalerCase {
    float cell;
    float width, height;
};

// Each side of the cell is clamped on its own: 500 comes down to 300, 50 goes up to 100, and 200
// and 120 stay as they are.
TEST_F(WidgetTest, TheGridScalerKeepsCellsWithinItsPercentages) {
    // 100 to 300 across a width of 1000, 100 to 300 on a height of 500.
    const ScalerCase cases[] = {{500, 300, 300}, {50, 100, 100}, {200, 200, 200}, {120, 120, 120}};
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.cell);
        GameObject* root = box("Grid", {960, 540}, {1000, 500});
        // Off while the cell size and limits are set, as the scaler works when it is enabled and
        // the cell size is read with no frame in between.
        root->setActive(false);
        auto* grid = root->addComponent<engine::GridLayoutGroup>();
        grid->cellSize = {c.cell, c.cell};
        auto* scaler = root->addComponent<UIGridScaler>();
        scaler->autoScaleWidth = scaler->autoScaleHeight = true;
        scaler->cellMinWidth = 10;
        scaler->cellMaxWidth = 30;
        scaler->cellMinHeight = 20;
        scaler->cellMaxHeight = 60;
        root->setActive(true);
        EXPECT_FLOAT_EQ(grid->cellSize.x, c.width);
        EXPECT_FLOAT_EQ(grid->cellSize.y, c.height);
        GameObject::destroy(root);
    }
}

TEST_F(WidgetTest, AnImageWithTextSizesItsIconToTheSpriteShape) {
    auto wide = engine::Sprite::create(engine::Texture::create(200, 100, "wide"),
                                       engine::PixelRect{0, 0, 200, 100});
    GameObject* root = box("Icon", {960, 540}, {100, 100});
    root->addComponent<engine::Image>();  // a backdrop, not the icon
    box("Image", {960, 540}, {50, 80}, root)->addComponent<engine::Image>();
    box("Label", {960, 540}, {100, 30}, root)->addComponent<engine::Text>();
    auto* iwt = root->addComponent<ImageWithText>();
    // Asserted rather than expected, because the lines below dereference the image and the label.
    ASSERT_NE(iwt->image(), nullptr);
    EXPECT_NE(iwt->image()->gameObject(), root);
    ASSERT_NE(iwt->label(), nullptr);
    iwt->mAutoReize = true;
    iwt->mAutoReizeType = AutoResizeType::FixedWith;
    // The sprite is 2:1. With the width held, the icon's own 50 is kept and stored in mFixedSize,
    // and the height becomes 50 / 2 = 25, not the 80 it was built with.
    iwt->setSprite(wide);
    EXPECT_EQ(iwt->image()->rectTransform().size(), (Vector2{50, 25}));
    EXPECT_FLOAT_EQ(iwt->mFixedSize, 50.0f);
    iwt->mAutoReizeType = AutoResizeType::FixedHeight;
    // The icon is only 25 high by now, so the 50 has to come from this field: held as the height,
    // it gives a width of 50 * 2 = 100. Passing the same sprite again still resizes.
    iwt->mFixedSize = 50;
    iwt->SetSprite(wide);
    EXPECT_EQ(iwt->image()->rectTransform().size(), (Vector2{100, 50}));
    // Without auto sizing only the sprite changes.
    iwt->mAutoReize = false;
    iwt->setSprite(nullptr);
    EXPECT_EQ(iwt->sprite(), nullptr);
    EXPECT_EQ(iwt->image()->rectTransform().size(), (Vector2{100, 50}));
}

TEST_F(WidgetTest, TheContentSizerBoxesTheChildrenWithTheOriginAndCentresThem) {
    GameObject* content = box("Content", {960, 540}, {10, 10});
    // Children to the upper right of the origin: the box still reaches down to it.
    box("A", {960 + 100, 540 + 50}, {40, 20}, content);
    box("B", {960 + 300, 540 + 150}, {40, 20}, content);
    auto* sizer = content->addComponent<ContentRectSizeFilter>();
    sizer->m_Content = &RectTransform::of(*content);
    sizer->m_ContentSizeBonus = {10, 0};
    // Relative to the content's centre, A spans 80 to 120 by 40 to 60 and B spans 280 to 320 by
    // 140 to 160. With the origin included the box is 320 x 160, and the bonus adds 10 to the
    // width.
    sizer->AutoSize();
    EXPECT_EQ(sizer->ChilBotLeft(), (Vector2{0, 0}));
    EXPECT_EQ(sizer->ChildTopRight(), (Vector2{320, 160}));
    EXPECT_EQ(RectTransform::of(*content).size(), (Vector2{330, 160}));
    // The box's centre is (160, 80), so A goes from (100, 50) to (-60, -30) and B to (140, 70).
    // The children now span -80 to 160 by -40 to 80, which is 240 x 120, and the bonus makes it
    // 250 x 120.
    sizer->RepositionChildren();
    // Moved by the centre of the box that held the origin too.
    EXPECT_EQ(RectTransform::of(*content->children()[0]).anchoredPosition(), (Vector2{-60, -30}));
    EXPECT_EQ(RectTransform::of(*content).size(), (Vector2{250, 120}));
    // There are two children, so 5 is out of range: it logs one error and moves nothing to a
    // child. Index 1 is the last valid one.
    sizer->MoveContentToChild(5, false);
    EXPECT_EQ(logs.errors("Index is invalid"), 1);
    sizer->MoveContentToChild(1, false);
    EXPECT_EQ(sizer->Index(), 1);
}

}  // namespace
}  // namespace Utilities::testing
