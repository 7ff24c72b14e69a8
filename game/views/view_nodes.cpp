/*
 * Creates the rectangles, labels and panels that views written in code are made of. Node does the
 * shared work of creating an object, parenting it and placing its rectangle; Stretch, Label and
 * Panel call it and then adjust the result or add a component. OverlayCanvas stands apart and
 * supplies the root they usually hang from. Parents are dereferenced unchecked, so they must not
 * be null.
 */
#include "game/views/view_nodes.hpp"

#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game::view_nodes {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

GameObject* OverlayCanvas(GameObject* owner, const char* name, int sortingOrder) {
    GameObject* o = GameObject::create(name);
    o->transform().setParent(&owner->transform(), false);
    auto* canvas = o->addComponent<engine::Canvas>();
    canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->setScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas->setReferenceResolution({static_cast<float>(engine::Screen::kLogicalWidth),
                                    static_cast<float>(engine::Screen::kLogicalHeight)});
    canvas->setSortingOrder(sortingOrder);
    return o;
}

GameObject* Node(const char* name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                 Vector2 pivot) {
    GameObject* o = GameObject::create(name);
    o->transform().setParent(&parent->transform(), false);
    RectTransform& r = RectTransform::of(*o);
    // With both anchors on one point, the size delta is the rectangle's real size and the offset
    // runs from that point to the pivot. Anchor and pivot {0.5, 0} with offset {0, 150} put the
    // bottom edge 150 above the parent's.
    r.setAnchors(anchor, anchor);
    r.setPivot(pivot);
    r.setSizeDelta(size);
    r.setAnchoredPosition(offset);
    return o;
}

GameObject* Stretch(const char* name, GameObject* parent) {
    GameObject* o = Node(name, parent, {0, 0}, {0, 0}, {0, 0});
    RectTransform& r = RectTransform::of(*o);
    // With the anchors on opposite corners, the size delta means the difference from the parent's
    // size. Zero therefore matches the parent exactly and keeps following it when it resizes.
    r.setAnchors({0, 0}, {1, 1});
    r.setSizeDelta({0, 0});
    r.setAnchoredPosition({0, 0});
    return o;
}

engine::Text* Label(GameObject* parent, const char* name, std::string text, Vector2 offset,
                    Vector2 size, float fontSize, engine::Color colour, bool bold,
                    engine::Text::Anchor align) {
    auto* t = Node(name, parent, {0.5f, 0.5f}, offset, size)->addComponent<engine::Text>();
    t->setText(std::move(text));
    t->setFontSize(fontSize);
    t->setColor(colour);
    t->setBold(bold);
    t->setAlignment(align);
    t->setRaycastTarget(false);
    return t;
}

// Raycasting is left as Image sets it, so callers turn it off for decoration.
engine::Image* Panel(GameObject* parent, const char* name, Vector2 offset, Vector2 size,
                     engine::Color colour, const char* sprite) {
    auto* img = Node(name, parent, {0.5f, 0.5f}, offset, size)->addComponent<engine::Image>();
    img->setSpriteName(sprite);
    // Compares the characters, not the pointers, so `sprite` must not be null. Slicing keeps the
    // panel's corners from stretching with its size; other sprites keep the image's default type.
    if (std::string_view(sprite) == "panel")
        img->setType(engine::Image::Type::Sliced);
    img->setColor(colour);
    return img;
}

}  // namespace game::view_nodes
