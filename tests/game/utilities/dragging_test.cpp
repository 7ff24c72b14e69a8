/*
 * Drives draggable UI items and an on-screen joystick with pointer events on a small canvas and
 * checks where things end up. The tests press, move and release a pointer, then read parents,
 * positions and flags straight off the objects. A drag needs a press and then a move past the
 * threshold, so the drag tests make a short first move before the one they measure. What moves is
 * the item itself, a copy of it or a world object, depending on `dragOriginal` and the component
 * type.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/utilities/components/joystick.hpp"
#include "game/utilities/components/joystick_area.hpp"
#include "game/utilities/components/ui_drag_controller.hpp"
#include "game/utilities/components/ui_drag_handler.hpp"
#include "game/utilities/components/ui_dragable_item.hpp"
#include "game/utilities/components/ui_dragable_world_item.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

using namespace Components;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// The middle of two opposite corners, so the result does not depend on the pivot; the cast only
// serves the call to `of`.
Vector2 centreOf(const GameObject& o) {
    auto c = RectTransform::of(const_cast<GameObject&>(o)).worldCorners();
    return ((c[0] + c[2]) * 0.5f).xy();
}

void expectNear(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
}

// A list panel with two items and, last on the canvas, the drag layer its controller names.
class DragTest : public engine::test::UiFixture {
protected:
    DragTest() : UiFixture(&game::test::resetProcessState) {
        list = imageBox("List", {400, 540}, {300, 600})->gameObject();
        layer = box("DragLayer", {960, 540}, {1920, 1080});
        list->addComponent<UIDragController>()->dragContainer = &layer->transform();
        for (float y : {700.0f, 500.0f})
            imageBox("Item", {400, y}, {200, 100}, list);
    }
    // Adds the component on request, so each test sets its flags before the first press. Index 0
    // is the item at y 700, index 1 the one at y 500.
    UIDragableItem* item(int i, bool original) {
        GameObject* o = list->children()[i].get();
        auto* d = o->addComponent<UIDragableItem>();
        d->dragOriginal = original;
        return d;
    }
    void press(Vector2 at) { events->pointerPress(1, at); }
    // Runs a frame after the event, so per-frame updates are done before the checks. A release
    // runs none, and its effects are checked at once.
    void move(Vector2 to) {
        events->pointerMove(1, to);
        frames(1);
    }
    void release(Vector2 at) { events->pointerRelease(1, at); }

    GameObject* list = nullptr;
    GameObject* layer = nullptr;
};

TEST_F(DragTest, TheItemLiftsIntoTheLayerFollowsTheFingerAndDropsBack) {
    UIDragableItem* d = item(0, true);
    GameObject* o = d->gameObject();
    // Saved before the press, because the drop must restore exactly this value under the old
    // parent.
    const Vector3 local = o->transform().localPosition();
    press({400, 700});
    move({420, 700});  // past the threshold: the drag begins
    EXPECT_EQ(o->transform().parent(), &layer->transform());
    EXPECT_TRUE(d->dragging);
    // While dragged, the item lets raycasts pass to whatever lies beneath the finger.
    EXPECT_FALSE(d->mCanvasGroup->blocksRaycasts());
    move({900, 300});
    expectNear(centreOf(*o), {900, 300});
    release({900, 300});
    EXPECT_EQ(o->transform().parent(), &list->transform());
    EXPECT_EQ(o->transform().localPosition(), local);
    EXPECT_FALSE(d->dragging);
    EXPECT_TRUE(d->mCanvasGroup->blocksRaycasts());
}

TEST_F(DragTest, ACopyIsDraggedOnceMadeAndSwitchedOffOnRelease) {
    UIDragableItem* d = item(1, false);
    GameObject* o = d->gameObject();
    // The second round must reuse the copy that the first one switched off, which a single drag
    // could not show.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        press({400, 500});
        move({420, 500});
        move({1200, 800});
        UIDragableItem* copy = d->mDragHandler->Clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->gameObject()->activeSelf());
        EXPECT_EQ(copy->gameObject()->transform().parent(), &layer->transform());
        expectNear(centreOf(*copy->gameObject()), {1200, 800});
        // The copy keeps the item's 200 x 100 although its parent is now the 1920 x 1080 layer.
        expectNear(RectTransform::of(*copy->gameObject()).size(), {200, 100});
        // The item itself stays in its list, where it was.
        EXPECT_EQ(o->transform().parent(), &list->transform());
        expectNear(centreOf(*o), {400, 500});
        release({1200, 800});
        EXPECT_FALSE(copy->gameObject()->activeSelf());
    }
    EXPECT_EQ(layer->children().size(), 1u);  // the same copy both times
    // Two items in the list still, and the copy is not one of them.
    EXPECT_EQ(list->children().size(), 2u);
}

TEST_F(DragTest, AnItemThatMayNotBeDraggedIgnoresEveryDragEvent) {
    UIDragableItem* d = item(0, true);
    // Set before the press, so the same moves that lifted the item in the first test now leave its
    // parent, place and flag alone.
    d->enableDrag = false;
    GameObject* o = d->gameObject();
    press({400, 700});
    move({420, 700});
    move({900, 300});
    EXPECT_EQ(o->transform().parent(), &list->transform());
    expectNear(centreOf(*o), {400, 700});
    EXPECT_FALSE(d->dragging);
    release({900, 300});
    expectNear(centreOf(*o), {400, 700});
}

TEST_F(DragTest, AWorldItemDragsItsWorldObjectAndStaysHidden) {
    GameObject* camObject = GameObject::create("Camera");
    auto* cam = camObject->addComponent<engine::Camera>();
    cam->setMain(true);
    // Half the view is 5 units high, so 1080 pixels span 10 units and one unit is 108 pixels.
    cam->setOrthographicSize(5);
    camObject->transform().setPosition({0, 0, -10});
    GameObject* templ = GameObject::create("Crate template");
    // Inactive, so an active world object further down shows that the drag switched it on.
    templ->setActive(false);

    GameObject* o = list->children()[0].get();
    auto* w = o->addComponent<UIDragableWorldItem>();
    w->worldObjTemplate = templ;
    w->dragOriginal = false;
    EXPECT_TRUE(w->mDragHandler->dontShowItem);
    press({400, 700});
    move({420, 700});
    // The copy is what is dragged, so the world object is the copy's.
    auto* copy = dynamic_cast<UIDragableWorldItem*>(w->mDragHandler->Clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->WorldObject(), nullptr);
    EXPECT_TRUE(copy->WorldObject()->activeSelf());
    move({960 + 192, 540 + 108});  // 192 pixels right and 108 up of the camera's centre
    const Vector3 p = copy->WorldObject()->transform().position();
    EXPECT_NEAR(p.x, 192.0f / 1080.0f * 10.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1.0f, 1e-3f);
    // The world object stays in the plane z = 0 and does not take the camera's depth of -10.
    EXPECT_EQ(p.z, 0.0f);
    // The copy's UI object is hidden while its world object moves in its place; the item in the
    // list stays visible.
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_TRUE(o->activeSelf());
    release({960 + 192, 540 + 108});
    EXPECT_FALSE(copy->WorldObject()->activeSelf());
}

class JoystickTest : public engine::test::UiFixture {
protected:
    JoystickTest() : UiFixture(&game::test::resetProcessState) {
        // Covers the left half of the screen, x from 0 to 960, so the presses of both tests land
        // on it.
        auto* area = imageBox("Area", {480, 540}, {960, 1080});
        joystickArea = area->gameObject()->addComponent<JoystickArea>();
        joystickArea->canvas = canvas;
        GameObject* stick = box("Stick", {200, 200}, {200, 200});
        joystick = stick->addComponent<Joystick>();
        // The thumb starts on the stick's centre, so its anchored position reads as its offset
        // from rest.
        joystick->thumb = &RectTransform::of(*box("Thumb", {200, 200}, {80, 80}, stick));
        joystickArea->joystick = joystick;
        joystick->onDragBegin = [this] { ++begun; };
        joystick->onDragging = [this](Vector3 v) {
            last = v;
            ++steps;
        };
        joystick->onDragEnd = [this] { ++ended; };
        frames(1);
    }
    JoystickArea* joystickArea = nullptr;
    Joystick* joystick = nullptr;
    int begun = 0, ended = 0, steps = 0;
    Vector3 last;
};

TEST_F(JoystickTest, TheStickShowsOnlyUnderAFingerWhereItWentDown) {
    GameObject* stick = joystick->gameObject();
    EXPECT_FALSE(stick->activeSelf());
    events->pointerPress(7, {600, 400});
    EXPECT_TRUE(stick->activeSelf());
    expectNear(centreOf(*stick), {600, 400});
    events->pointerMove(7, {600, 480});
    frames(1);
    EXPECT_EQ(begun, 1);
    // 80 units up, held to the radius of 50: straight up at full deflection.
    expectNear(joystick->position, {0, 1});
    expectNear(RectTransform::of(*joystick->thumb->gameObject()).anchoredPosition(), {0, 50});
    // The finger is still from here on, yet the deflection is reported again on each frame: a held
    // stick needs no new events.
    const int before = steps;
    frames(3, 0.02);
    EXPECT_GE(steps - before, 3);
    EXPECT_NEAR(last.y, 1.0f, 1e-4f);
    events->pointerRelease(7, {600, 480});
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(stick->activeSelf());
    expectNear(joystick->position, {0, 0});
    expectNear(RectTransform::of(*joystick->thumb->gameObject()).anchoredPosition(), {0, 0});
    const int after = steps;
    frames(3, 0.02);
    EXPECT_EQ(steps, after);
}

TEST_F(JoystickTest, TheDeflectionScaleByRadius) {
    joystickArea->autoHideJoystick = false;
    joystick->gameObject()->setActive(true);
    // The expected y is pull / radius, at most 1, times (1 - radius) / (2 - radius) held between 0
    // and 1. For radius 50 and pull 25 the factor 49/48 is held at 1, which leaves 0.5.
    struct Case {
        float radius, pull, y;
    } cases[] = {
        {50, 25, 0.5f},       // half way out
        {3, 30, 1.0f},        // (1 - 3) / (2 - 3) = 2, held at 1
        {1.5f, 30, 0.0f},     // between 1 and 2 the factor is negative: nothing
        {0.5f, 30, 0.3333f},  // held to the radius, times (1 - 0.5) / (2 - 0.5) = 1/3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        joystick->radius = c.radius;
        events->pointerPress(3, {200, 200});
        // No frame runs before the check, so the move event itself must update the position.
        events->pointerMove(3, {200, 200 + c.pull});
        EXPECT_NEAR(joystick->position.y, c.y, 1e-3f);
        events->pointerRelease(3, {200, 200 + c.pull});
    }
}

}  // namespace
}  // namespace Utilities::testing
