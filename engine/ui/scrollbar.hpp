#pragma once

#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class RectTransform;

// A handle that slides along its parent's rectangle: value 0..1 (the handle's position, 0 at
// the start of `direction`), size 0..1 (the handle's share of the track). Dragging the handle,
// pressing the track or setting the value moves it; onValueChanged fires when the value
// changes, at once.
class Scrollbar : public Selectable, public BeginDragHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar() = default;
    Scrollbar(const Scrollbar& o);
    static void describe(TypeBuilder<Scrollbar>& t);

    void onEnable() override;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float size() const { return size_; }
    void setSize(float s);
    int numberOfSteps() const { return steps_; }
    void setNumberOfSteps(int n) { steps_ = n; }
    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    RectTransform* handleRect() const;
    void setHandleRect(RectTransform* r);

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void onPointerDown(PointerEventData& data) override;
    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;

private:
    int axis() const;
    bool reversed() const;
    void set(float v, bool notify);
    void updateVisuals();
    // The pointer in the track's local units, and the track's rectangle.
    bool pointerInTrack(const PointerEventData& data, Vector2& local) const;

    Ref<RectTransform> handle_;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    float size_ = 0.2f;
    int steps_ = 0;
    Vector2 grabOffset_;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
