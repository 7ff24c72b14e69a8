/*
 * Checks how a canvas turns a tree of UI objects into drawn geometry: its scale on different
 * screens, the drawing order, faded groups and clipping by masks. The fixture supplies the app,
 * the canvas and helpers that build boxes placed in screen pixels. The ordering test runs whole
 * frames into a recording device, while the others ask the canvas directly, either for its item
 * list or for a draw list whose vertices are then searched by colour. Each object of interest
 * therefore gets a colour of its own.
 */
#include "engine/ui/canvas.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/draw_list.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprites.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_mask.hpp"
#include "tests/engine/render/recording_device.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

struct ScaleCase {
    int width, height;
    float match;
    float scale;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " screen, match " << c.match;
}

// The rows fit a reference of 1920 x 1080. Match 0 follows the width alone (2400 / 1920 = 1.25)
// and match 1 the height alone (1080 / 1080 = 1). In between the two ratios blend by powers, not
// by a plain average: 1920 x 540 at 0.5 gives sqrt(1 * 0.5) = 0.7071, not 0.75.
const ScaleCase kScaleCases[] = {
    {1920, 1080, 0.0f, 1.0f},       {1920, 1080, 1.0f, 1.0f},  {960, 540, 0.5f, 0.5f},
    {3840, 2160, 0.0f, 2.0f},       {2400, 1080, 0.0f, 1.25f}, {2400, 1080, 1.0f, 1.0f},
    {1920, 540, 0.5f, 0.70710678f},
};

class CanvasScaleTable : public test::UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTable, ScaleFollowsTheReferenceResolution) {
    const ScaleCase& c = GetParam();
    Screen::setSize(c.width, c.height);
    canvas->setMatchWidthOrHeight(c.match);
    // No frame runs in this test, so the new screen size and match are applied by hand before
    // anything is read.
    canvas->refreshPlacement();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    // The canvas covers the screen exactly, whatever its units.
    auto corners = RectTransform::of(*canvas->gameObject()).worldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-2f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaleTable, ::testing::ValuesIn(kScaleCases));

class CanvasTest : public test::UiFixture {
protected:
    // Draws the canvas alone into a list at one device pixel per screen pixel.
    DrawList drawCanvas() {
        DrawList list;
        list.setPixelSize(1.0f);
        canvas->draw(list);
        return list;
    }
    // Screen-space vertex bounds of what was drawn in a colour.
    static Rect boundsOf(const DrawList& list, Color32 colour) {
        // The limits start far outside any screen, so the first matching vertex replaces them.
        // Alpha is not compared, so a faded vertex still counts towards its colour.
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const DrawVertex& v : list.vertices()) {
            if (v.color.r != colour.r || v.color.g != colour.g || v.color.b != colour.b)
                continue;
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
        return Rect::fromMinMax(lo, hi);
    }
    static int verticesOf(const DrawList& list, Color32 colour) {
        return static_cast<int>(std::count_if(
            list.vertices().begin(), list.vertices().end(),
            [&](const DrawVertex& v) { return v.color.b == colour.b && v.color.r == colour.r; }));
    }

    // Refilled by each collect: the second call in the group test finds the new alpha at index 0
    // again.
    std::vector<Canvas::Item> items;
};

TEST_F(CanvasTest, SiblingsDrawInChildOrderWithChildrenAfterTheirParent) {
    // Declared before the render system that refers to it, so it is destroyed after it.
    test::RecordingDevice device;
    RenderSystem system(app, device);
    Image* red = imageBox("Red", {500, 500}, {200, 200});
    red->setColor(Color::red());
    imageBox("Yellow", {520, 520}, {50, 50}, red->gameObject())->setColor({1, 1, 0, 1});
    imageBox("Green", {550, 550}, {200, 200})->setColor(Color::green());
    imageBox("Blue", {600, 600}, {200, 200})->setColor(Color::blue());
    frame();
    // Runs of triangles in one colour are folded into a single entry, so the check doesn't depend
    // on how many triangles an image takes.
    std::vector<Color32> order;
    for (Color32 c : device.triangleColors()) {
        if (order.empty() || !(order.back() == c))
            order.push_back(c);
    }
    const std::vector<Color32> want = {Color32::from(Color::red()), Color32::from({1, 1, 0, 1}),
                                       Color32::from(Color::green()), Color32::from(Color::blue())};
    EXPECT_EQ(order, want);

    // Moving a sibling first draws it first.
    GameObject::find("Blue")->transform().setAsFirstSibling();
    frame();
    EXPECT_EQ(device.triangleColors().front(), Color32::from(Color::blue()));
}

TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownUnlessAGroupIgnoresItsParents) {
    GameObject* hub = box("Hub", {960, 540}, {800, 800});
    hub->addComponent<CanvasGroup>()->setAlpha(0.5f);
    GameObject* panel = box("Panel", {960, 540}, {600, 600}, hub);
    auto* panelGroup = panel->addComponent<CanvasGroup>();
    panelGroup->setAlpha(0.5f);
    imageBox("Item", {960, 540}, {100, 100}, panel)->setColor({1, 1, 1, 1});
    canvas->collect(items);
    ASSERT_EQ(items.size(), 1u);
    // 0.5 from Hub times 0.5 from Panel. Only Item has a graphic, so it is the only entry.
    EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);

    panelGroup->setIgnoreParentGroups(true);
    canvas->collect(items);
    // Hub's 0.5 is left out now and Panel's own 0.5 remains.
    EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);

    // Alpha 0 draws nothing but leaves the objects on.
    panelGroup->setAlpha(0.0f);
    DrawList list = drawCanvas();
    EXPECT_EQ(list.triangleCount(), 0u);
    EXPECT_TRUE(panel->activeInHierarchy());
}

TEST_F(CanvasTest, MasksClipChildrenAndNestedMasksIntersect) {
    GameObject* outer = box("Outer", {500, 500}, {200, 200});
    outer->addComponent<RectMask>();
    Image* big = imageBox("Big", {500, 500}, {600, 600}, outer);
    big->setColor(Color::red());
    DrawList list = drawCanvas();
    EXPECT_EQ(boundsOf(list, Color32::from(Color::red())), (Rect{400, 400, 200, 200}));

    // A second mask inside, shifted right: only the overlap shows.
    GameObject* inner = box("Inner", {600, 500}, {200, 100}, outer);
    inner->addComponent<Image>()->setColor(Color::blue());
    inner->addComponent<Mask>()->setShowMaskGraphic(false);
    Image* deep = imageBox("Deep", {500, 500}, {1000, 1000}, inner);
    deep->setColor(Color::green());
    list = drawCanvas();
    // Outer spans x 400 to 600 and Inner x 500 to 700, y 450 to 550. They share x 500 to 600 and y
    // 450 to 550, which is the 100 x 100 rectangle expected here.
    EXPECT_EQ(boundsOf(list, Color32::from(Color::green())), (Rect{500, 450, 100, 100}));
    // The mask's own graphic is hidden.
    EXPECT_EQ(verticesOf(list, Color32::from(Color::blue())), 0);
}

TEST_F(CanvasTest, MaskClipsRotatedGeometryToo) {
    GameObject* m = box("Mask", {500, 500}, {100, 100});
    m->addComponent<RectMask>();
    Image* turned = imageBox("Turned", {500, 500}, {300, 300}, m);
    turned->setColor(Color::red());
    // Even turned, the 300 square reaches past every corner of the 100 square mask, so all four
    // mask edges have to cut it.
    turned->transform().setLocalEulerAngles({0, 0, 30});
    DrawList list = drawCanvas();
    Rect b = boundsOf(list, Color32::from(Color::red()));
    EXPECT_GE(b.xMin(), 450.0f - 1e-3f);
    EXPECT_LE(b.xMax(), 550.0f + 1e-3f);
    EXPECT_GE(b.yMin(), 450.0f - 1e-3f);
    EXPECT_LE(b.yMax(), 550.0f + 1e-3f);
    // The bounds above are one-sided limits, which an empty list could meet too, so this makes
    // sure something was drawn.
    EXPECT_GT(list.triangleCount(), 0u);
}

}  // namespace
}  // namespace engine
