/*
 * Drives sliders and scrollbars through the event system and checks the value, the anchors of the
 * moving parts and the change events that result. The same fixture also serves two tests of
 * canvases that are not plain screen overlays: one seen through a camera, where a tap must still
 * find its button, and one placed in the world, which draws in world units. Pointer positions are
 * screen points with y counted up from the bottom. Most expected values come from where a point
 * lies along a track.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

class SliderTest : public test::UiFixture {
protected:
    // A 400-wide slider from x 300 to 700 at y 500, with a fill and a handle.
    void SetUp() override {
        GameObject* track = imageBox("Slider", {500, 500}, {400, 40})->gameObject();
        GameObject* area = box("Area", {500, 500}, {0, 0}, track);
        // Anchors from corner to corner with a zero size make the area exactly as large as the
        // track. The anchors of the fill and the handle inside it are then fractions of the
        // slider's length.
        RectTransform::of(*area).setAnchors({0, 0}, {1, 1});
        fill = &RectTransform::of(*box("Fill", {500, 500}, {0, 0}, area));
        handle = &RectTransform::of(*box("Handle", {500, 500}, {20, 20}, area));
        slider = track->addComponent<Slider>();
        slider->setFillRect(fill);
        slider->setHandleRect(handle);
        // Attached last, so nothing the set-up does ends up in seen.
        slider->onValueChanged().addListener([this](float v) { seen.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> seen;
};

TEST_F(SliderTest, PressAndDragPickTheValueUnderThePointer) {
    events->pointerPress(1, {400, 500});
    // The track starts at x 300 and is 400 long, so x 400 is (400 - 300) / 400 = 0.25, and x 650
    // below is 350 / 400 = 0.875. The move to y 510 changes nothing, since the slider is
    // horizontal.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    events->pointerMove(1, {650, 510});
    EXPECT_NEAR(slider->value(), 0.875f, 1e-4f);
    events->pointerMove(1, {900, 510});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    events->pointerRelease(1, {900, 510});
    // The right edge of the fill and the handle both stand at the value's share of the range, here
    // the far end.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 1.0f);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(SliderTest, RangeWholeNumbersAndDirection) {
    slider->setRange(0, 10);
    slider->setWholeNumbers(true);
    slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // 3.4 was rounded to 3, and 3 of a range of 10 is 0.3. Turned right to left, the fill keeps
    // its length but grows from the other end, so it runs from 1 - 0.3 = 0.7 to 1.
    EXPECT_NEAR(fill->anchorMax().x, 0.3f, 1e-5f);
    slider->setDirection(Slider::Direction::RightToLeft);
    EXPECT_NEAR(fill->anchorMin().x, 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    std::size_t before = seen.size();
    slider->setValueWithoutNotify(8);
    EXPECT_EQ(seen.size(), before);
    // Navigation along its axis steps it; across, it moves the focus instead.
    events->setSelectedGameObject(slider->gameObject());
    slider->onMove(MoveDirection::Left);  // right-to-left: left increases
    // One step is a whole unit here, so 8 becomes 9.
    EXPECT_FLOAT_EQ(slider->value(), 9.0f);
}

TEST_F(SliderTest, ScrollbarHandleFollowsAGrabAndClampsSteps) {
    GameObject* track = imageBox("Bar", {1200, 500}, {400, 30})->gameObject();
    RectTransform& h = RectTransform::of(*box("Handle", {1200, 500}, {0, 0}, track));
    auto* bar = track->addComponent<Scrollbar>();
    bar->setHandleRect(&h);
    bar->setSize(0.25f);
    // The handle is a quarter of the 400-wide track, 100, which leaves 300 for it to travel.
    bar->setValue(0.0f);
    // Handle covers x 1000..1100; grab its middle and move it 150 to the right.
    events->pointerPress(1, {1050, 500});
    // The press lands on the handle, so it takes hold without a jump. The move of 150 is then half
    // of the 300 of travel, which gives 0.5.
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    events->pointerMove(1, {1200, 500});
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    events->pointerRelease(1, {1200, 500});
    bar->setNumberOfSteps(3);
    bar->setValue(0.3f);
    // Three steps allow 0, 0.5 and 1, and 0.3 is nearer to 0.5 than to 0.
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(SliderTest, CameraCanvasesMapThroughTheirCamera) {
    GameObject* camObject = GameObject::create("Camera");
    camObject->transform().setPosition({50, 20, -10});
    auto* cam = camObject->addComponent<Camera>();
    cam->setOrthographicSize(5);
    GameObject* root = GameObject::create("CameraCanvas");
    auto* c = root->addComponent<Canvas>();
    c->setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    c->setWorldCamera(cam);
    // Places this canvas above the fixture's own one, so that it is asked first where both could
    // be hit.
    c->setSortingOrder(10);
    // The camera and canvas were set up without a frame, so the placement is brought up to date
    // before it is read.
    c->refreshPlacement();
    // The canvas sits in front of the camera and spans its view.
    Vector3 centre = RectTransform::of(*root).position();
    EXPECT_NEAR(centre.x, 50.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 20.0f, 1e-3f);
    auto corners = RectTransform::of(*root).worldCorners();
    // An orthographic size of 5 is half the view height, so the canvas must be 10 world units
    // tall.
    EXPECT_NEAR(corners[2].y - corners[0].y, 10.0f, 1e-3f);
    // A button at canvas units (300, 200) from the centre is hit at that screen point.
    GameObject* b = GameObject::create("OnCamera");
    // False keeps the local placement, so the anchored position set below counts from the centre
    // of the canvas.
    b->transform().setParent(&root->transform(), false);
    RectTransform::of(*b).setSizeDelta({200, 100});
    RectTransform::of(*b).setAnchoredPosition({300, 200});
    b->addComponent<Image>();
    int clicks = 0;
    b->addComponent<Button>()->onClick().addListener([&] { ++clicks; });
    tap({960 + 300, 540 + 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->raycast({960 + 300, 540 + 200})->canvas, c);
    tap({960, 540});  // under it only the slider's overlay, which misses there
    EXPECT_EQ(clicks, 1);
}

TEST_F(SliderTest, WorldCanvasesDrawWithTheLevel) {
    GameObject* root = GameObject::create("Label");
    auto* c = root->addComponent<Canvas>();
    c->setRenderMode(Canvas::RenderMode::WorldSpace);
    RectTransform::of(*root).setSizeDelta({2, 1});
    root->transform().setPosition({7, 3, 0});
    EXPECT_FALSE(c->screenSpace());
    Bounds b = c->worldBounds();
    EXPECT_NEAR(b.center.x, 7.0f, 1e-4f);
    // Extents are half sizes: a canvas 2 units wide reaches 1 to each side of its centre.
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-4f);
    // Its graphics come out in world units.
    GameObject* img = GameObject::create("Plate");
    img->transform().setParent(&root->transform(), false);
    RectTransform::of(*img).setSizeDelta({1, 0.5f});
    img->addComponent<Image>();
    DrawList list;
    c->draw(list);
    // Without this an empty list would skip the loop and pass.
    ASSERT_FALSE(list.vertices().empty());
    for (const DrawVertex& v : list.vertices()) {
        // The plate is 1 by 0.5, so its vertices may lie up to 0.5 from x 7 and 0.25 from y 3.
        // Vertices in pixels would be far outside that.
        EXPECT_NEAR(v.x, 7.0f, 0.5f + 1e-4f);
        EXPECT_NEAR(v.y, 3.0f, 0.25f + 1e-4f);
    }
}

}  // namespace
}  // namespace engine
