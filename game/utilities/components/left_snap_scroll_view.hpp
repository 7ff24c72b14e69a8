#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace Utilities::Components {

// A row that comes to rest with an item's left edge on the view's left edge. The content is
// anchored at the viewport's left with its pivot on the left, its items laid out in a row.
// Without active items it switches its object off.
class LeftSnapScrollView : public engine::Component,
                           public engine::BeginDragHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler {
public:
    static constexpr float MIN_SPRING_SPEED = 5.0f;
    // How close to either end counts as being at it.
    static constexpr float kEndMargin = 20.0f;
    // The range is measured this long after an enable, once the layout has placed the items.
    static constexpr float kMeasureDelay = 0.03f;

    LeftSnapScrollView() = default;
    LeftSnapScrollView(const LeftSnapScrollView& o);
    LeftSnapScrollView& operator=(const LeftSnapScrollView&) = delete;
    static void describe(engine::TypeBuilder<LeftSnapScrollView>& t);

    engine::Ref<engine::ScrollRect> mScrollView;
    // Per-frame move below which a resting list snaps.
    float mSpringSpeed = 10.0f;
    float mMinScrollReaction = 50.0f;

    void Refresh();
    void MoveToItem(int pIndex);
    int NearestIndex() const { return mNearestIndex; }
    bool Measured() const { return mMeasured; }
    const std::vector<engine::Ref<engine::RectTransform>>& Items() const { return mItems; }

    void onEnable() override { Refresh(); }
    void onUpdate() override;
    void onBeginDrag(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    void onEndDrag(engine::PointerEventData& data) override;

private:
    engine::RectTransform* Content() const;
    float LeftEdge(int pIndex) const;
    void FindNearest();
    bool OutOfRange() const;
    void MoveToNearest();
    void SnapTo(int pIndex);

    std::vector<engine::Ref<engine::RectTransform>> mItems;
    int mNearestIndex = 0;
    bool mIsSnapping = false;
    bool mIsDraging = false;
    bool mMeasured = false;
    float mContentAnchoredXMin = 0.0f;
    float mContentAnchoredXMax = 0.0f;
    float mDistance = 0.0f;
    engine::Vector2 mPreviousPosition;
    engine::Vector2 mVelocity;
    engine::Vector2 mBeginDragPosition;
    float mDragDistance = 0.0f;
    bool mDragLeftToRight = false;
};

}  // namespace Utilities::Components
