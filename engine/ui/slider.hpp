#pragma once

#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class RectTransform;

// A value between minValue and maxValue picked by pressing or dragging along the fill area
// (the parent of the fill rectangle or of the handle). The fill stretches from the start to
// the value, the handle sits at it; navigation keys along its axis step it by a tenth.
class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& o);
    static void describe(TypeBuilder<Slider>& t);

    void onEnable() override;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool w);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    void setFillRect(RectTransform* r);
    void setHandleRect(RectTransform* r);

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onMove(MoveDirection direction) override;

private:
    int axis() const;
    bool reversed() const;
    void set(float v, bool notify);
    void updateVisuals();
    void updateFromPointer(const PointerEventData& data);

    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    Direction direction_ = Direction::LeftToRight;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
