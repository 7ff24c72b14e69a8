#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class RectTransform;
class Scrollbar;

// Moves `content` inside `viewport` (its own rectangle when none) by dragging or the wheel.
// Elastic lets the content be pulled past its edges and springs it back (elasticity is the
// time to settle, in seconds); Clamped never lets it past; Unrestricted does not care. After a
// release the content keeps its speed and slows by decelerationRate per second (the fraction
// of the speed kept after one second) until it falls under a few units per second.
//
// normalizedPosition: x 0 = left edge shown, 1 = right; y 0 = bottom, 1 = top. Content no
// larger than the viewport on an axis reads 0 there and does not scroll. onValueChanged fires
// whenever it changes: at once for code that sets it, in the late update for drags and motion.
// Scrollbars follow the position and move it when dragged. Motion runs on real time, so
// menus scroll while the game is paused.
class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    static constexpr float kStopSpeed = 1.0f;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& o);
    static void describe(TypeBuilder<ScrollRect>& t);

    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    RectTransform* content() const;
    void setContent(RectTransform* r) { content_ = r; }
    RectTransform* viewport() const;
    void setViewport(RectTransform* r) { viewport_ = r; }
    void setHorizontalScrollbar(Scrollbar* s);
    void setVerticalScrollbar(Scrollbar* s);
    Scrollbar* horizontalScrollbar() const;
    Scrollbar* verticalScrollbar() const;

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;

    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v) { setNormalizedOnAxis(v, 0); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v) { setNormalizedOnAxis(v, 1); }

    UiEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    // The viewport rectangle and the content's bounds in viewport units.
    Rect viewBounds() const;
    Rect contentBounds() const;

    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;
    void onScroll(PointerEventData& data) override;

private:
    bool pointerInViewport(const PointerEventData& data, Vector2& local) const;
    // How far the content must move (at `delta` from where it is) to be back inside.
    Vector2 calculateOffset(Vector2 delta) const;
    void setContentPosition(Vector2 p);
    void setNormalizedOnAxis(float value, int axis);
    // Scrollbars and listeners after a change; `force` even if nothing moved.
    void notifyIfChanged(bool force);
    void updateScrollbars();
    static float rubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> hBar_;
    Ref<Scrollbar> vBar_;
    int hBarListener_ = 0;
    int vBarListener_ = 0;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    bool havePrev_ = false;
    Vector2 lastNormalized_{-1.0f, -1.0f};
    Rect lastView_;
    Rect lastContent_;
    bool updatingBars_ = false;
    UiEvent<Vector2> onValueChanged_;
};

}  // namespace engine
