#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector2.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace Utilities::Components {

// What the horizontal and vertical snap views share: they sit on a scroll view's object, get
// its drag events too, keep one item in focus (the one nearest a reference point) and, once a
// fling has slowed to m_SpringThreshold units a frame, put the focused item in the middle at
// once. The content is anchored at the viewport's centre.
class AxisSnapScrollView : public engine::Component,
                           public engine::BeginDragHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler {
public:
    AxisSnapScrollView() = default;
    AxisSnapScrollView(const AxisSnapScrollView& o);
    AxisSnapScrollView& operator=(const AxisSnapScrollView&) = delete;

    std::function<void(int)> onIndexChanged;
    // Kept for configuration; placement is immediate.
    float m_MinSpringTime = 0.25f;
    float m_MaxSpringTime = 0.75f;
    float m_SpringThreshold = 15.0f;
    bool m_AutoSetMinScollRection = true;
    float m_MinScrollReaction = 10.0f;
    engine::Vector2 m_TargetPosOffset;
    engine::Ref<engine::ScrollRect> m_ScrollView;
    std::vector<engine::Ref<engine::RectTransform>> m_Items;
    bool m_ReverseList = false;
    engine::Ref<engine::Transform> m_PointToCheckDistanceToCenter;

    engine::RectTransform* Content() const;
    int CurrentIndex() const { return m_FocusedItemIndex; }
    int TotalItems() const { return static_cast<int>(m_Items.size()); }
    bool IsSnapping() const { return m_IsSnapping; }
    bool IsDragging() const { return m_IsDraging; }
    float ContentAnchoredMin() const { return m_ContentAnchoredMin; }
    float ContentAnchoredMax() const { return m_ContentAnchoredMax; }

    void Init(std::vector<engine::Ref<engine::RectTransform>> pItems);
    // Ignored outside the list; before the range is known it waits for it.
    void MoveToItem(int pIndex, bool pImmediately);
    // One item further in the last drag's sense when that drag was long enough; no move.
    void CheckScrollReaction();

    void onEnable() override;
    void onUpdate() override;
    void onBeginDrag(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    void onEndDrag(engine::PointerEventData& data) override;

protected:
    // 0 horizontal, 1 vertical.
    virtual int Axis() const = 0;

    void Validate();
    void SetFocusedIndex(int pIndex);
    int NearestIndex() const;
    float RestingPlace(int pIndex) const;
    void MoveToFocusedItem(bool pImmediately);
    // The index one step on from `index` for a drag that moved the content by sign `dragSign`.
    int StepForDrag(int index, float dragSign) const;
    float ContentAt() const;
    bool OutOfRange() const;

    float m_ContentAnchoredMin = 0.0f;
    float m_ContentAnchoredMax = 0.0f;
    int m_FocusedItemIndex = -1;
    bool m_IsSnapping = false;
    bool m_IsDraging = false;
    engine::Vector2 m_PreviousPosition;
    engine::Vector2 m_Velocity;
    float m_DragDistance = 0.0f;
    engine::Vector2 m_BeginDragPosition;
    // The last drag moved the content along the axis (right, or up).
    bool m_DragPositive = false;
    bool m_CheckBoundary = false;
    bool m_Validated = false;
    bool m_CheckStop = false;
};

}  // namespace Utilities::Components
