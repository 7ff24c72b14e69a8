/*
 * Builds the objects that the gallery pages are made of. Labels and panels get their object from
 * node, which parents it and picks its anchors; a button is a panel with a click component and a
 * caption added. Because placement has this one source, a change to node's anchor rule moves the
 * content of the pages with it.
 */
#include "game/boot/ui_gallery_parts.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/utilities/components/simple_text_button.hpp"

namespace game::ui_gallery {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

GameObject* node(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* o = GameObject::create(name);
    o->transform().setParent(&parent->transform(), false);
    RectTransform& r = RectTransform::of(*o);
    r.setAnchors({0, 0}, {0, 0});
    // Centred anchors inside ordinary parents; the canvas and its pages count from the corner.
    if (!parent->getComponent<engine::Canvas>() && !parent->compareTag(kPageTag))
        r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Both anchors sit on one point, so the size delta is the size itself and the anchored
    // position is the offset from that point.
    r.setSizeDelta(size);
    r.setAnchoredPosition(centre);
    return o;
}

GameObject* page(GameObject* canvas, const char* name) {
    GameObject* o = GameObject::create(name);
    o->transform().setParent(&canvas->transform(), false);
    // node looks for this tag to choose corner anchors, so it has to be set before anything is
    // placed on the page.
    o->setTag(kPageTag);
    RectTransform& r = RectTransform::of(*o);
    r.setAnchors({0, 0}, {1, 1});
    r.setPivot({0, 0});
    r.setSizeDelta({0, 0});
    r.setAnchoredPosition({0, 0});
    return o;
}

engine::Text* label(GameObject* parent, const char* name, std::string s, Vector2 centre,
                    Vector2 size, float fontSize, engine::Color colour, bool bold,
                    engine::Text::Anchor align) {
    auto* t = node(name, parent, centre, size)->addComponent<engine::Text>();
    t->setText(std::move(s));
    t->setFontSize(fontSize);
    t->setColor(colour);
    t->setBold(bold);
    t->setAlignment(align);
    // Text does not catch the pointer, so a tap on a caption reaches the button or tab beneath it.
    t->setRaycastTarget(false);
    return t;
}

engine::Image* panel(GameObject* parent, const char* name, Vector2 centre, Vector2 size,
                     engine::Color colour, const char* sprite) {
    auto* img = node(name, parent, centre, size)->addComponent<engine::Image>();
    img->setSpriteName(sprite);
    img->setType(engine::Image::Type::Sliced);
    img->setColor(colour);
    return img;
}

Utilities::Components::SimpleTextButton* button(GameObject* parent, const char* name,
                                                const char* caption, Vector2 centre, Vector2 size,
                                                float fontSize) {
    engine::Image* bg = panel(parent, name, centre, size, ui_palette::kAccent);
    auto* b = bg->gameObject()->addComponent<Utilities::Components::SimpleTextButton>();
    b->setTransition(engine::Selectable::Transition::ColorTint);
    b->colors.pressed = {0.7f, 0.7f, 0.75f, 1.0f};
    // The caption box is 20 narrower and 10 lower than the button: 340 by 90 for the default 360
    // by 100.
    label(bg->gameObject(), "Label", caption, {0, 0}, {size.x - 20, size.y - 10}, fontSize,
          engine::Color::white(), true);
    b->mFontColorSwap = true;
    b->mFontColorActive = engine::Color::white();
    b->mFontColorInactive = {0.85f, 0.85f, 0.85f, 1.0f};
    b->labelText();
    return b;
}

}  // namespace game::ui_gallery
