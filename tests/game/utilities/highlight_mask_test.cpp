/*
 * Tests a screen-covering mask with a hole in it, and the pointer and message box that go with it,
 * by tapping a canvas and measuring rectangles. Focusing on a target places and sizes the hole,
 * four bands fill the rest of the screen, and a tap gets through only inside the hole. Two click
 * counters, one on the target and one on a catcher behind everything, tell where a tap ended up.
 * The mask tests that measure the hole's place or size run a frame after each change before they
 * do so.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/utilities/components/holed_layer_mask.hpp"
#include "game/utilities/components/message_with_pointer.hpp"
#include "game/views/tutorial_view.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

using namespace Components;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class HighlightMaskTest : public engine::test::UiFixture {
protected:
    HighlightMaskTest() : UiFixture(&game::test::resetProcessState) {
        // A catcher behind everything, then the target, then the tutorial on top.
        auto* back = imageBox("Behind", {960, 540}, {1920, 1080});
        back->gameObject()->addComponent<engine::Button>()->onClick().addListener(
            [this] { ++behind; });
        target = imageBox("Target", {300, 200}, {160, 120});
        target->gameObject()->addComponent<engine::Button>()->onClick().addListener(
            [this] { ++onTarget; });
        view = game::TutorialView::build(canvas->gameObject());
        mask = view.mask;
        frames(1);
    }
    RectTransform& hole() { return *mask->GetHoleTransform(); }
    // The hole's centre on the screen.
    Vector2 holeCentre() {
        auto c = hole().worldCorners();
        return ((c[0] + c[2]) * 0.5f).xy();
    }
    Vector2 holeSize() { return hole().size(); }
    static Vector2 size(engine::Ref<engine::Image>& i) { return i->rectTransform().size(); }

    engine::Image* target = nullptr;
    game::TutorialView view;
    HoledLayerMask* mask = nullptr;
    // Clicks that reached each button; `behind` goes up when a tap passes the mask at a spot the
    // target does not cover.
    int behind = 0, onTarget = 0;
};

void expectNear(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
}

TEST_F(HighlightMaskTest, AHoleOverAUiTargetLetsOnlyItsTouchesThrough) {
    // The target spans x 220 to 380 and y 140 to 260. Those edges give the band sizes: 220 on the
    // left, 1920 - 380 on the right, 1080 - 260 above and 140 below.
    mask->FocusToTargetImmediately(&target->rectTransform(), false);
    frames(1);
    expectNear(holeCentre(), {300, 200});
    expectNear(holeSize(), {160, 120});
    // The bands reach from the screen's edges to the hole.
    expectNear(size(mask->imgLeft), {220, 120});
    expectNear(size(mask->imgRight), {1920 - 380, 120});
    expectNear(size(mask->imgTop), {1920, 1080 - 260});
    expectNear(size(mask->imgBot), {1920, 140});
    tap({300, 200});
    EXPECT_EQ(onTarget, 1);
    // At least one point in each of the four bands; a gap there would show as a click on the
    // catcher.
    for (Vector2 outside : {Vector2{100, 200}, Vector2{900, 200}, Vector2{300, 700},
                            Vector2{300, 60}, Vector2{1800, 1000}}) {
        tap(outside);
    }
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(onTarget, 1);
}

TEST_F(HighlightMaskTest, ATargetPivotedAtItsCornerIsStillCoveredAtItsCentre) {
    RectTransform& r = target->rectTransform();
    const Vector2 before = ((r.worldCorners()[0] + r.worldCorners()[2]) * 0.5f).xy();
    r.setPivot({0, 0});
    // Changing the pivot shifts the rectangle, so the centre is measured again. The last check
    // proves that it moved; otherwise a hole at the old centre would pass too.
    const Vector2 after = ((r.worldCorners()[0] + r.worldCorners()[2]) * 0.5f).xy();
    mask->FocusToTargetImmediately(&r, false);
    frames(1);
    expectNear(holeCentre(), after);
    EXPECT_NE(before.x, after.x);
}

TEST_F(HighlightMaskTest, LockCoversEverything) {
    mask->FocusToTargetImmediately(&target->rectTransform(), false);
    // Locking drops the target and shrinks the hole to nothing, so even a tap where the hole was
    // is stopped.
    mask->Lock(false);
    frames(1);
    expectNear(holeSize(), {0, 0});
    EXPECT_EQ(mask->CurrentTarget(), nullptr);
    tap({300, 200});
    tap({960, 540});
    EXPECT_EQ(onTarget + behind, 0);
    mask->Active(false);
    tap({300, 200});
    EXPECT_EQ(onTarget, 1);
}

TEST_F(HighlightMaskTest, TheHoleFollowsAGrowingTargetsSizeButNotItsMove) {
    mask->FocusToTargetImmediately(&target->rectTransform(), false);
    frames(1);
    // 160 x 1.5 and 120 x 2 both give 240. The hole takes on the scaled size by the next frame,
    // while the move of 100 made along with it is ignored.
    target->transform().setLocalScale({1.5f, 2, 1});
    RectTransform& r = target->rectTransform();
    r.setAnchoredPosition(r.anchoredPosition() + Vector2{100, 0});
    frames(1);
    expectNear(holeSize(), {240, 240});
    expectNear(holeCentre(), {300, 200});
}

TEST_F(HighlightMaskTest, PostCheckingRepeatsTheFocusForFiveFrames) {
    RectTransform& r = target->rectTransform();
    // The second argument turns the repeated focus on; with false, as in the test above, a later
    // move is not followed.
    mask->FocusToTargetImmediately(&r, true);
    for (int i = 1; i <= 7; ++i) {
        r.setAnchoredPosition(r.anchoredPosition() + Vector2{10, 0});
        // After frame 5 the hole's centre is at x 350, and it stays there while the target goes on
        // to 360 and 370.
        frames(1);
        // Five repeats catch the moves of the first five frames; later ones are left alone.
        expectNear(holeCentre(), {300.0f + 10.0f * std::min(i, 5), 200});
    }
}

TEST_F(HighlightMaskTest, WorldTargetsAreConvertedThroughTheCamera) {
    GameObject* camObject = GameObject::create("Camera");
    auto* cam = camObject->addComponent<engine::Camera>();
    cam->setMain(true);
    cam->setOrthographicSize(5);
    camObject->transform().setPosition({0, 0, -10});
    // A 1 x 1 unit sprite at (2, 1), scaled twice: (216, 108) from the screen's centre.
    GameObject* s = GameObject::create("Sprite");
    auto* sr = s->addComponent<engine::SpriteRenderer>();
    sr->setSprite(engine::Sprite::create(engine::Texture::create(100, 100), {0, 0, 100, 100}));
    s->transform().setPosition({2, 1, 0});
    s->transform().setLocalScale({2, 2, 1});
    // For a sprite the last argument is added to its size: 100 x 100 at scale 2 counts as 200 x
    // 200, so {10, 20} gives 210 x 220. Without a sprite it is the whole size. The first case
    // passes no camera and lands on the same place as the second, which passes the main one.
    struct Case {
        const char* name;
        std::function<void()> focus;
        Vector2 centre, size;
    } cases[] = {
        {"sprite",
         [&] {
             mask->FocusToTargetImmediately(sr, canvas, nullptr, {10, 20});
         },
         {960 + 216, 540 + 108},
         {210, 220}},
        {"sprite before the point",
         [&] {
             mask->FocusToTargetImmediately(sr, {-4, 0, 0}, canvas, cam, {10, 20});
         },
         {960 + 216, 540 + 108},
         {210, 220}},
        {"no sprite: the point",
         [&] {
             mask->FocusToTargetImmediately(nullptr, {-4, 0, 0}, canvas, cam, {50, 60});
         },
         {960 - 432, 540},
         {50, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.focus();
        frames(1);
        expectNear(holeCentre(), c.centre);
        expectNear(holeSize(), c.size);
        EXPECT_EQ(mask->CurrentTarget(), nullptr);
        tap(c.centre);
    }
    EXPECT_EQ(behind, 3);  // through the hole every time
}

TEST_F(HighlightMaskTest, ASpriteShapedHoleIsTheSpritesNegative) {
    auto tex = engine::Texture::create(4, 2);
    // One fully opaque pixel and one with an alpha of 1. Both are cut out, so even a barely
    // visible pixel belongs to the shape.
    tex->setPixel(0, 0, {9, 9, 9, 255});
    tex->setPixel(3, 1, {9, 9, 9, 1});
    auto sprite = engine::Sprite::create(tex, {0, 0, 4, 2}, {0.5f, 0.5f}, 2.0f);
    mask->SetColor({0, 0, 0, 0.5f});
    mask->CreateHoleFromSprite(sprite.get());
    engine::Image* h = mask->imgHole.tryGet();
    ASSERT_TRUE(h->sprite());
    const engine::Texture* made = h->sprite()->texture();
    EXPECT_EQ(made->pixel(0, 0).a, 0);
    EXPECT_EQ(made->pixel(3, 1).a, 0);
    // White leaves the image's colour unchanged, so the area round the shape shows the mask's
    // colour.
    EXPECT_EQ(made->pixel(1, 0), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(h->sprite()->pixelsPerUnit(), 2.0f);
    EXPECT_EQ(h->color(), (engine::Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(h->type(), engine::Image::Type::Simple);

    // Without readable pixels there is no shape to take: the old sprite is dropped, the image
    // turns fully transparent and one error is logged.
    tex->setReadable(false);
    mask->CreateHoleFromSprite(sprite.get());
    EXPECT_FALSE(h->sprite());
    EXPECT_EQ(h->color(), engine::Color::clear());
    EXPECT_EQ(logs.errors("TutorialMask: the hole cannot take the shape of the sprite"), 1);
}

TEST_F(HighlightMaskTest, PointersAndMessagesGoOnTheAskedSide) {
    MessageWithPointer* m = view.message;
    RectTransform* pointer = m->RectPointer();
    // An offset is half the target plus half the pointer plus the gap of 5: 80 + 45 + 5 = 130
    // across and 60 + 45 + 5 = 110 up or down.
    struct Case {
        PointerAlignment side;
        Vector2 offset;  // of the pointer's centre from the target's, for a 90 x 90 pointer
        float rotation;
    } cases[] = {
        {PointerAlignment::TopLeft, {-130, 110}, 45},
        {PointerAlignment::Top, {0, 110}, 0},
        {PointerAlignment::TopRight, {130, 110}, -45},
        {PointerAlignment::Left, {-130, 0}, 90},
        {PointerAlignment::Right, {130, 0}, -90},
        {PointerAlignment::BotLeft, {-130, -110}, -235},
        {PointerAlignment::Bot, {0, -110}, 180},
        {PointerAlignment::BotRight, {130, -110}, 235},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        m->PointToTarget(&target->rectTransform(), c.side, 5, false);
        auto corners = pointer->worldCorners();
        // Corners turn with the pointer; their middle stays its centre.
        expectNear(((corners[0] + corners[2]) * 0.5f).xy(), Vector2{300, 200} + c.offset);
        const float z = pointer->gameObject()->transform().localEulerAngles().z;
        // Angles are compared modulo 360, so -235 and 125 count as equal.
        EXPECT_NEAR(std::remainder(z - c.rotation, 360.0f), 0.0f, 1e-3f);
    }
    // Center: on the target's centre, the last rotation kept.
    m->PointToTarget(&target->rectTransform(), PointerAlignment::Center, 5, false);
    auto corners = pointer->worldCorners();
    expectNear(((corners[0] + corners[2]) * 0.5f).xy(), {300, 200});
    // The 235 is left from the last case of the table, so this check depends on the order of the
    // cases.
    EXPECT_NEAR(
        std::remainder(pointer->gameObject()->transform().localEulerAngles().z - 235.0f, 360.0f),
        0.0f, 1e-3f);

    // With no target the box sits at its anchor point, even though Top is asked for.
    m->MessageToTarget(nullptr, "Tap to jump", PointerAlignment::Top, {400, 100}, 0, false);
    RectTransform* box = m->RectMessage();
    EXPECT_TRUE(box->gameObject()->activeSelf());
    expectNear(box->anchoredPosition(), {0, 0});
    expectNear(box->size(), {400, 100});
    EXPECT_EQ(m->mTxtMessage->text(), "Tap to jump");
    m->MessageToTarget(&target->rectTransform(), "Here", PointerAlignment::Right, {200, 100}, 10,
                       false);
    auto bc = box->worldCorners();
    // The target's centre at 300, half its width 80, half the box 100 and the gap 10 put the box
    // at x 490.
    expectNear(((bc[0] + bc[2]) * 0.5f).xy(), {300 + 80 + 100 + 10, 200});
}

}  // namespace
}  // namespace Utilities::testing
