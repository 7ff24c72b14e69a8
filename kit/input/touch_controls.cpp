/*
 * Builds the on-screen controls as a tree of objects under the canvas and returns pointers to the
 * parts. The pieces go through place(), which parents them and pins them to an anchor point;
 * button() adds a face, an icon and a TouchButton, while the joystick pad is put together in
 * build() itself. Positions are derived from the button size, margin and joystick radius, so
 * changing one moves the neighbours along. Both steering sets are built every time and one is left
 * active.
 */
#include "kit/input/touch_controls.hpp"

#include "engine/core/game_object.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "kit/input/joystick.hpp"
#include "kit/input/touch_button.hpp"

namespace kit {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

constexpr Color kFace{1.0f, 1.0f, 1.0f, 0.35f};
constexpr Color kIcon{1.0f, 1.0f, 1.0f, 0.85f};

// A rectangle under `parent` whose centre sits `offset` canvas units from the parent's corner
// `corner` (0 or 1 per axis).
RectTransform& place(GameObject* o, GameObject* parent, Vector2 corner, Vector2 offset,
                     Vector2 size) {
    o->transform().setParent(&parent->transform(), false);
    RectTransform& r = RectTransform::of(*o);
    r.setAnchors(corner, corner);
    r.setSizeDelta(size);
    r.setAnchoredPosition(offset);
    return r;
}

// A whole-screen group holder: stretched over the canvas, catching nothing itself.
GameObject* group(GameObject* canvas, const char* name) {
    GameObject* o = GameObject::create(name);
    RectTransform& r = place(o, canvas, {0, 0}, {0, 0}, {0, 0});
    // Replaces the point anchors set by place(): the edges now follow the canvas with zero
    // offsets, so children can use the group's corners as if they were the canvas's own.
    r.setAnchors({0, 0}, {1, 1});
    r.setOffsets({0, 0}, {0, 0});
    o->addComponent<engine::CanvasGroup>();
    return o;
}

Image* icon(GameObject* parent, const char* sprite, float size, float degrees) {
    GameObject* o = GameObject::create("Icon");
    RectTransform& r = place(o, parent, {0.5f, 0.5f}, {0, 0}, {size, size});
    r.setLocalRotation(engine::Quaternion::euler(0, 0, degrees));
    auto* img = o->addComponent<Image>();
    img->setSpriteName(sprite);
    img->setColor(kIcon);
    img->setPreserveAspect(true);
    // The icon lies over the face; leaving it out of hit tests lets a finger there land on the
    // button.
    img->setRaycastTarget(false);
    return img;
}

TouchButton* button(GameObject* parent, const char* name, TouchButton::Action action,
                    Vector2 corner, Vector2 offset, float size, const char* sprite, float degrees,
                    const std::string& playerId) {
    GameObject* o = GameObject::create(name);
    place(o, parent, corner, offset, {size, size});
    auto* face = o->addComponent<Image>();
    face->setSpriteName("circle");
    face->setColor(kFace);
    icon(o, sprite, size * 0.5f, degrees);
    auto* b = o->addComponent<TouchButton>();
    b->setAction(action);
    b->setPlayerId(playerId);
    return b;
}

}  // namespace

TouchControls TouchControls::build(GameObject& canvas, const Options& options) {
    TouchControls c;
    const float s = options.buttonSize;
    const float m = options.margin;
    const float half = s * 0.5f;
    using A = TouchButton::Action;

    c.arrows = group(&canvas, "Arrows");
    // Offsets go to centres. With the defaults s = 180 and m = 48, half is 90: the left arrow is
    // centred at 138 and spans 48 to 228, the right one at 366 spans 276 to 456, leaving one
    // margin between them.
    c.left = button(c.arrows, "Left Arrow", A::LeftArrow, {0, 0}, {m + half, m + half}, s,
                    "triangle_left", 0.0f, options.playerId);
    c.right = button(c.arrows, "Right Arrow", A::RightArrow, {0, 0}, {m * 2 + s + half, m + half},
                     s, "triangle_right", 0.0f, options.playerId);

    c.buttons = group(&canvas, "Buttons");
    c.jump = button(c.buttons, "Jump Button", A::Jump, {1, 0}, {-(m + half), m + half}, s,
                    "triangle", 0.0f, options.playerId);
    // At 0.7 of the default size the button is 126 wide, so its centre is 96 + 180 + 63 = 339 up
    // and its lower edge, at 276, clears the jump button's top at 228 by one margin. The swap
    // button uses the same sum sideways.
    c.camera =
        button(c.buttons, "Camera Button", A::Camera, {1, 0},
               {-(m + half), m * 2 + s + half * 0.7f}, s * 0.7f, "circle", 0.0f, options.playerId);
    c.swap = button(c.buttons, "Swap Button", A::Swap, {1, 0},
                    {-(m * 2 + s + half * 0.7f), m + half * 0.7f}, s * 0.7f, "triangle_right", 0.0f,
                    options.playerId);
    c.swap->gameObject()->setActive(false);

    c.pause =
        button(&canvas, "Pause Button", A::Pause, {1, 1}, {-(m + half * 0.6f), -(m + half * 0.6f)},
               s * 0.6f, "icon_pause", 0.0f, options.playerId);

    c.joystickGroup = group(&canvas, "Joystick");
    // Leaves room for the thumb's travel: with the defaults the pad is 220 + 180 = 400 across, and
    // the 144-wide thumb at full radius reaches 110 + 72 = 182 from the centre, inside the 200
    // half-width.
    const float area = options.joystickRadius * 2.0f + s;
    GameObject* pad = GameObject::create("Joystick Area");
    place(pad, c.joystickGroup, {0, 0}, {m + area * 0.5f, m + area * 0.5f}, {area, area});
    auto* base = pad->addComponent<Image>();
    base->setSpriteName("circle");
    base->setColor({1.0f, 1.0f, 1.0f, 0.2f});
    GameObject* thumb = GameObject::create("Thumb");
    RectTransform& thumbRect = place(thumb, pad, {0.5f, 0.5f}, {0, 0}, {s * 0.8f, s * 0.8f});
    auto* thumbImage = thumb->addComponent<Image>();
    thumbImage->setSpriteName("circle");
    thumbImage->setColor(kFace);
    thumbImage->setRaycastTarget(false);
    c.joystick = pad->addComponent<Joystick>();
    c.joystick->setRadius(options.joystickRadius);
    c.joystick->setPlayerId(options.playerId);
    c.joystick->setThumb(&thumbRect);

    c.arrows->setActive(!options.joystick);
    c.joystickGroup->setActive(options.joystick);
    return c;
}

}  // namespace kit
