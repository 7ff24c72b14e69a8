#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/utilities/components/optimized_scroll_item.hpp"

namespace Utilities::Components {

// What the recycling lists share: a pool of item objects, as many as fit the window plus a
// buffer, laid out along one axis (several cells per line for grids) and refilled as the
// scroll position moves. Pooled item k always shows an entry congruent to k modulo the pool
// size, so an item keeps its entry while it stays in the window and only items that wrap
// around are refilled.
//
// The container (the scroll view's content) and the items are centre-anchored: the container
// in the window, the items in the container.
class OptimizedScrollViewBase : public engine::Component {
public:
    OptimizedScrollViewBase() = default;
    OptimizedScrollViewBase(const OptimizedScrollViewBase& o);
    OptimizedScrollViewBase& operator=(const OptimizedScrollViewBase&) = delete;

    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::RectTransform> container;
    // The visible window.
    engine::Ref<engine::RectTransform> mask;
    engine::Ref<OptimizedScrollItem> itemTemplate;
    int total = 1;
    float spacing = 0.0f;
    // Extra lines kept beyond the window (a grid keeps this many rows of cells).
    int mTotalBuffer = 2;

    void Init(OptimizedScrollItem* pItemTemplate, int pTotalItems, bool pForce);
    void Init(int pTotalItems, bool pForce);
    // Fills every item again with the entry it shows.
    void RefreshCurrents();
    // The pooled items in use, in pool order.
    std::vector<OptimizedScrollItem*> GetListItem() const;
    engine::RectTransform* content() const;

    // Every item object ever made for this view; the pool never shrinks.
    int PooledCount() const { return static_cast<int>(mListItem.size()); }
    int OptimizedTotal() const { return mOptimizedTotal; }
    int TotalVisible() const { return mTotalVisible; }
    int BufferCells() const { return mBufferCells; }

    void onDestroy() override;

protected:
    // 0 along x (rightward), 1 along y (downward).
    virtual int Axis() const = 0;
    virtual int CellsPerLine() const { return 1; }
    // The window position in [0, 1] from the scroll position p on the axis.
    virtual float WindowPosition(float p) const = 0;
    // Between measuring the items and counting what fits the window.
    virtual void AfterContainerSized() {}
    virtual void ShapeItem(engine::RectTransform& /*item*/) const {}
    virtual void OnInitialised() {}

    void Subscribe();
    void Scrolling(float p);
    void MoveItemByIndex(OptimizedScrollItem& item, int index) const;
    float WindowSize() const;

    std::vector<engine::Ref<engine::RectTransform>> mListItemRect;
    std::vector<engine::Ref<OptimizedScrollItem>> mListItem;
    int mOptimizedTotal = 0;
    int mTotalVisible = 0;
    int mBufferCells = 0;
    float mHalftSizeContainer = 0.0f;
    float mItemSizeX = 0.0f;
    float mItemSizeY = 0.0f;
    engine::Vector3 mStartPos;
    engine::Vector3 mOffsetVec;
    engine::Vector2 mPivot{0.5f, 0.5f};
    bool mInitialised = false;

private:
    engine::Ref<engine::ScrollRect> mSubscribed;
    int mListener = 0;
};

}  // namespace Utilities::Components
