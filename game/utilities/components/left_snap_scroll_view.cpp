/*
 * Snaps a horizontal scroll list to one of its items. Refresh gathers the active children and,
 * after a short delay, measures how far the content may travel; until then mMeasured keeps
 * onUpdate and onEndDrag from snapping. A slow release snaps in onEndDrag, while a fast one glides
 * until onUpdate sees it slow down. Both use FindNearest to pick mNearestIndex and SnapTo to move
 * the content.
 */
#include "game/utilities/components/left_snap_scroll_view.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.hpp"
#include "game/utilities/common/transform_extension.hpp"
#include "game/utilities/common/wait_util.hpp"

namespace Utilities::Components {

using Common::TransformExtension;

// Items, range and drag state are not copied, since they describe the original's children; the
// copy's own Refresh fills them.
LeftSnapScrollView::LeftSnapScrollView(const LeftSnapScrollView& o)
    : Component(o),
      BeginDragHandler(o),
      DragHandler(o),
      EndDragHandler(o),
      mScrollView(o.mScrollView),
      mSpringSpeed(o.mSpringSpeed),
      mMinScrollReaction(o.mMinScrollReaction) {}

void LeftSnapScrollView::describe(engine::TypeBuilder<LeftSnapScrollView>& t) {
    t.field("mScrollView", &LeftSnapScrollView::mScrollView)
        .field("mSpringSpeed", &LeftSnapScrollView::mSpringSpeed, "units a frame")
        .field("mMinScrollReaction", &LeftSnapScrollView::mMinScrollReaction);
}

engine::RectTransform* LeftSnapScrollView::Content() const {
    engine::ScrollRect* s = mScrollView.tryGet();
    return s ? s->content() : nullptr;
}

void LeftSnapScrollView::Refresh() {
    mItems.clear();
    mMeasured = false;
    engine::RectTransform* content = Content();
    if (content) {
        for (const auto& child : content->gameObject()->children()) {
            if (child->activeSelf())
                mItems.emplace_back(&engine::RectTransform::of(*child));
        }
    }
    if (mItems.empty()) {
        gameObject()->setActive(false);
        return;
    }
    mIsSnapping = mIsDraging = false;
    mNearestIndex = 0;
    // A Ref rather than `this`, as the view may be destroyed before the delay ends.
    engine::Ref<LeftSnapScrollView> self(this);
    auto measure = Common::WaitUtil::Start(kMeasureDelay, [self](float) {
        LeftSnapScrollView* v = self.tryGet();
        engine::RectTransform* c = v ? v->Content() : nullptr;
        engine::ScrollRect* s = v ? v->mScrollView.tryGet() : nullptr;
        engine::RectTransform* viewport = s ? s->viewport() : nullptr;
        if (!c || !viewport)
            return;
        float left = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest();
        for (const auto& item : v->mItems) {
            if (engine::RectTransform* r = item.tryGet()) {
                left = std::min(left, TransformExtension::BotLeft(*r).x);
                right = std::max(right, TransformExtension::TopRight(*r).x);
            }
        }
        // Content x runs opposite to item x. Items from 0 to 1000 in a viewport 400 wide give a
        // maximum of 0 and a minimum of -600.
        v->mContentAnchoredXMax = -left;
        v->mContentAnchoredXMin = -(right - viewport->width());
        s->stopMovement();
        TransformExtension::SetX(*c, v->mContentAnchoredXMax);
        // Keeps the next onUpdate from reading this jump as speed.
        v->mPreviousPosition = c->anchoredPosition();
        v->mMeasured = true;
    });
    // Real time, like the scrolling: a list opened over a paused game measures all the same.
    measure->unscaledTime = true;
}

// An item at x 250, 100 wide with pivot 0.5, has its left edge at 200. pIndex must be within
// mItems; a vanished item counts as 0.
float LeftSnapScrollView::LeftEdge(int pIndex) const {
    engine::RectTransform* item = mItems[static_cast<std::size_t>(pIndex)].tryGet();
    engine::RectTransform* nearest =
        mNearestIndex >= 0 && mNearestIndex < static_cast<int>(mItems.size())
            ? mItems[static_cast<std::size_t>(mNearestIndex)].tryGet()
            : nullptr;
    if (!item)
        return 0.0f;
    if (!nearest)
        nearest = item;
    // Items of a row share a size; the nearest one's stands for all.
    return item->anchoredPosition().x - nearest->width() * nearest->pivot().x;
}

void LeftSnapScrollView::FindNearest() {
    engine::RectTransform* c = Content();
    if (!c)
        return;
    const float x = c->anchoredPosition().x;
    int best = mNearestIndex;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(mItems.size()); ++i) {
        // An item is aligned when content x is minus its left edge. At x -230, edges 200 and 300
        // are 30 and 70 away, so 200 wins; a tie keeps the lower index.
        const float d = std::fabs(LeftEdge(i) + x);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    // Written only after the loop, because LeftEdge takes its width from mNearestIndex.
    mNearestIndex = best;
    mDistance = bestDistance;
}

// For a range of -600 to 0, x from -20 up or from -580 down counts as out, so a list at its ends
// is not pulled away from them. Missing content counts as out too, which stops the callers.
bool LeftSnapScrollView::OutOfRange() const {
    engine::RectTransform* c = Content();
    if (!c)
        return true;
    const float x = c->anchoredPosition().x;
    return x >= mContentAnchoredXMax - kEndMargin || x <= mContentAnchoredXMin + kEndMargin;
}

void LeftSnapScrollView::SnapTo(int pIndex) {
    engine::ScrollRect* s = mScrollView.tryGet();
    engine::RectTransform* c = Content();
    if (!s || !c || pIndex < 0 || pIndex >= static_cast<int>(mItems.size()))
        return;
    s->stopMovement();
    const float target = -LeftEdge(pIndex);
    const bool outside = target < mContentAnchoredXMin || target > mContentAnchoredXMax;
    if (outside && s->movementType != engine::ScrollRect::MovementType::Unrestricted)
        return;
    // Items narrower than the viewport put the minimum above the maximum, say 100 against 0; the
    // inner max then keeps the bounds in the order std::clamp requires.
    TransformExtension::SetX(*c, std::clamp(target, mContentAnchoredXMin,
                                            std::max(mContentAnchoredXMin, mContentAnchoredXMax)));
}

void LeftSnapScrollView::MoveToNearest() {
    SnapTo(mNearestIndex);
}

void LeftSnapScrollView::MoveToItem(int pIndex) {
    SnapTo(pIndex);
}

void LeftSnapScrollView::onUpdate() {
    engine::RectTransform* c = Content();
    if (!c || !mMeasured)
        return;
    const engine::Vector2 now = c->anchoredPosition();
    mVelocity = now - mPreviousPosition;
    mPreviousPosition = now;
    if (mIsSnapping || mIsDraging || mVelocity.x == 0.0f || OutOfRange())
        return;
    if (std::fabs(mVelocity.x) >= mSpringSpeed)
        return;
    for (int i = 0; i < static_cast<int>(mItems.size()); ++i) {
        engine::RectTransform* r = mItems[static_cast<std::size_t>(i)].tryGet();
        if (!r)
            continue;
        const float edge = -TransformExtension::BotLeft(*r).x;
        // True when the item's left edge is on the view's left edge or beyond it by at most half
        // the item's width. Left edge 200 and width 100 accept x from -250 to -200; elsewhere the
        // list glides on.
        if (now.x >= edge - r->width() / 2.0f && now.x <= edge) {
            FindNearest();
            MoveToNearest();
            mPreviousPosition = c->anchoredPosition();
            return;
        }
    }
}

void LeftSnapScrollView::onBeginDrag(engine::PointerEventData&) {
    mIsDraging = true;
    mIsSnapping = false;
    if (engine::RectTransform* c = Content())
        mBeginDragPosition = c->anchoredPosition();
}

void LeftSnapScrollView::onDrag(engine::PointerEventData&) {}

void LeftSnapScrollView::onEndDrag(engine::PointerEventData&) {
    mIsDraging = false;
    engine::RectTransform* c = Content();
    if (!c || !mMeasured || OutOfRange())
        return;
    const float x = c->anchoredPosition().x;
    mDragLeftToRight = x > mBeginDragPosition.x;
    mDragDistance = std::fabs(x - mBeginDragPosition.x);
    if (std::fabs(mVelocity.x) > mSpringSpeed)
        return;
    FindNearest();
    // A long enough drag goes on to the next item in its direction rather than back. From x -200
    // to -60, with edges at 0, 100, 200, item 1 is nearest, but -60 is past its -100, so item 0 is
    // chosen.
    if (mDragDistance > mMinScrollReaction) {
        const float edge = -LeftEdge(mNearestIndex);
        if (mDragLeftToRight && x > edge && mNearestIndex > 0)
            --mNearestIndex;
        else if (!mDragLeftToRight && x < edge &&
                 mNearestIndex + 1 < static_cast<int>(mItems.size()))
            ++mNearestIndex;
    }
    MoveToNearest();
    mPreviousPosition = c->anchoredPosition();
}

}  // namespace Utilities::Components
