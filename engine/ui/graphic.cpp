/*
 * Gives UI graphics their tinted colour, their rectangle, their canvas and a rectangular pointer
 * test.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color_)
        .field("raycastTarget", &Graphic::raycastTarget_, "catches the pointer");
}

void Graphic::onCreate() {
    RectTransform::of(*gameObject());
}

// The factors multiply, so none can brighten another while they stay within 0..1: alpha 0.8 with
// tint alpha 0.5 and state alpha 0.5 shows as 0.2.
Color Graphic::shownColor() const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a * stateAlpha_};
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::of(*gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->getComponentInParent<Canvas>() : nullptr;
}

bool Graphic::hitTest(Vector2 local) const {
    return rectTransform().rect().contains(local);
}

}  // namespace engine
