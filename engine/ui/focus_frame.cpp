/*
 * Draws four bars around the navigation-selected control, working in screen pixels whatever kind
 * of canvas the control is on.
 */
#include "engine/ui/focus_frame.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

FocusFrame::FocusFrame() {
    screenSpace_ = true;
    sortingOrder_ = 1 << 20;
}

void FocusFrame::describe(TypeBuilder<FocusFrame>& t) {
    t.field("color", &FocusFrame::color)
        .field("thickness", &FocusFrame::thickness, "screen pixels")
        .field("margin", &FocusFrame::margin, "screen pixels around the control");
}

void FocusFrame::draw(DrawList& list) {
    EventSystem* es = EventSystem::current();
    GameObject* sel = es && es->navigationFocus() ? es->selectedGameObject() : nullptr;
    if (!sel || !sel->activeInHierarchy())
        return;
    const auto* r = sel->getComponent<RectTransform>();
    Canvas* canvas = sel->getComponentInParent<Canvas>();
    if (!r || !canvas)
        return;
    // Corners on an overlay canvas already are screen pixels; on other canvases the event camera
    // has to project them.
    Camera* cam = canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay
                      ? nullptr
                      : canvas->eventCamera();
    // Starts inside out so the first corner replaces both limits. A rotated control gets the
    // upright box around its corners.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vector3& c : r->worldCorners()) {
        Vector2 p = cam ? cam->worldToScreenPoint(c).xy() : c.xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    lo = lo - Vector2{margin, margin};
    hi = hi + Vector2{margin, margin};
    const float t = thickness;
    const Vector2 uv = Sprites::plainUv();
    const Color32 c = Color32::from(color);
    list.begin(Sprites::plainTexture(), drawKey());
    // The bottom and top bars reach past the sides by t to fill the corners, and the side bars fit
    // between them, so a translucent colour never overlaps itself. With margin and thickness 6, a
    // control from x 100 to 200 gets inner edges at 94 and 206 and outer ones at 88 and 212.
    list.rect({lo.x - t, lo.y - t}, {hi.x + t, lo.y}, uv, uv, c);
    list.rect({lo.x - t, hi.y}, {hi.x + t, hi.y + t}, uv, uv, c);
    list.rect({lo.x - t, lo.y}, {lo.x, hi.y}, uv, uv, c);
    list.rect({hi.x, lo.y}, {hi.x + t, hi.y}, uv, uv, c);
}

}  // namespace engine
