/*
 * Keeps a scroll view's content settled on one item along a single axis. onEnable marks the range
 * stale and the next onUpdate has Validate measure it. After that, onUpdate compares the content's
 * position from frame to frame and, once the motion is slow enough, picks an item and places the
 * content on it. The drag handlers only record state and update the focus: the direction saved by
 * onEndDrag later decides whether onUpdate goes one item further. Subclasses supply the axis, and
 * one set of formulas serves both.
 */
#include "game/utilities/components/axis_snap_scroll_view.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/util/log.hpp"
#include "game/utilities/common/transform_extension.hpp"
#include "game/utilities/common/wait_util.hpp"

namespace Utilities::Components {

namespace {

float along(engine::Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// Copies settings and references only. The callback, focus, drag state and measured range start
// from their defaults, so a copy has to validate itself before it snaps. A new setting must be
// added to this list or copies will lose it.
AxisSnapScrollView::AxisSnapScrollView(const AxisSnapScrollView& o)
    : Component(o),
      BeginDragHandler(o),
      DragHandler(o),
      EndDragHandler(o),
      m_MinSpringTime(o.m_MinSpringTime),
      m_MaxSpringTime(o.m_MaxSpringTime),
      m_SpringThreshold(o.m_SpringThreshold),
      m_AutoSetMinScollRection(o.m_AutoSetMinScollRection),
      m_MinScrollReaction(o.m_MinScrollReaction),
      m_TargetPosOffset(o.m_TargetPosOffset),
      m_ScrollView(o.m_ScrollView),
      m_Items(o.m_Items),
      m_ReverseList(o.m_ReverseList),
      m_PointToCheckDistanceToCenter(o.m_PointToCheckDistanceToCenter) {}

engine::RectTransform* AxisSnapScrollView::Content() const {
    engine::ScrollRect* s = m_ScrollView.tryGet();
    return s ? s->content() : nullptr;
}

float AxisSnapScrollView::ContentAt() const {
    engine::RectTransform* c = Content();
    return c ? along(c->anchoredPosition(), Axis()) : 0.0f;
}

bool AxisSnapScrollView::OutOfRange() const {
    const float at = ContentAt();
    return at < m_ContentAnchoredMin || at > m_ContentAnchoredMax;
}

void AxisSnapScrollView::Init(std::vector<engine::Ref<engine::RectTransform>> pItems) {
    m_Items = std::move(pItems);
    Validate();
}

void AxisSnapScrollView::onEnable() {
    // The range is worked out again on the first frame after each enable.
    m_Validated = false;
}

// Leaves m_Validated false when the content or viewport is missing, so onUpdate tries again on
// later frames. Items are collected from the children only while the list is empty; a list that is
// already filled is kept as it is.
void AxisSnapScrollView::Validate() {
    engine::ScrollRect* s = m_ScrollView.tryGet();
    engine::RectTransform* content = Content();
    engine::RectTransform* viewport = s ? s->viewport() : nullptr;
    if (!content || !viewport)
        return;
    const int axis = Axis();
    if (m_Items.empty()) {
        for (const auto& child : content->gameObject()->children()) {
            if (child->activeSelf())
                m_Items.emplace_back(&engine::RectTransform::of(*child));
        }
    }
    float length = along(content->size(), axis);
    // With a fitter the length is added up from the items, so it does not depend on whether the
    // fitter has already resized the content. Three active items of 100 with spacing 10 and
    // padding 5 on both ends give 300 + 10 + 20 = 330. Inactive items add neither length nor
    // spacing.
    if (content->getComponent<engine::ContentSizeFitter>()) {
        length = 0.0f;
        int count = 0;
        for (const auto& item : m_Items) {
            engine::RectTransform* r = item.tryGet();
            if (r && r->gameObject()->activeInHierarchy()) {
                length += along(r->size(), axis);
                ++count;
            }
        }
        if (auto* group = content->getComponent<engine::LayoutGroup>()) {
            const engine::LayoutPadding pad = group->padding();
            length += axis == 0 ? pad.left + pad.right : pad.top + pad.bottom;
            if (auto* line = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(group))
                length += line->spacing * static_cast<float>(std::max(0, count - 1));
        }
    }
    const float pivot = along(content->pivot(), axis);
    const float view = along(viewport->size(), axis);
    // These are the positions at which the content's far and near edges meet the viewport's edges.
    // A length of 1000 in a view of 400 gives -300 to 300 with pivot 0.5, and -800 to -200 with
    // pivot 0. Content shorter than the view makes the minimum larger than the maximum.
    m_ContentAnchoredMin = -(length - length * pivot - view / 2.0f);
    m_ContentAnchoredMax = length * pivot - view / 2.0f;
    if (m_MinScrollReaction < 10.0f)
        m_MinScrollReaction = 10.0f;
    m_CheckBoundary = s->movementType == engine::ScrollRect::MovementType::Unrestricted;
    // Starting from the present position makes the first measured motion zero, so enabling the
    // view does not look like a fling.
    m_PreviousPosition = content->anchoredPosition();
    m_Validated = true;
}

// Does nothing for an unchanged index, so onIndexChanged fires on real changes only. The index is
// stored before the callback runs, so CurrentIndex already gives the new value inside it. The
// index may be -1 when no item is alive, hence the range test below.
void AxisSnapScrollView::SetFocusedIndex(int pIndex) {
    if (pIndex == m_FocusedItemIndex)
        return;
    m_FocusedItemIndex = pIndex;
    if (onIndexChanged)
        onIndexChanged(pIndex);
    if (m_AutoSetMinScollRection && pIndex >= 0 && pIndex < TotalItems()) {
        // One twentieth of the item's length: an item 400 long needs more than 20 units of drag to
        // move on.
        if (engine::RectTransform* r = m_Items[static_cast<std::size_t>(pIndex)].tryGet())
            m_MinScrollReaction = along(r->size(), Axis()) / 20.0f;
    }
}

// Compares world positions in x and y whatever the axis, and on a tie the lower index stays.
// Destroyed items are skipped, and if none is left the result is -1. Without a reference point or
// viewport the current focus is returned.
int AxisSnapScrollView::NearestIndex() const {
    engine::Transform* point = m_PointToCheckDistanceToCenter.tryGet();
    if (!point) {
        engine::ScrollRect* s = m_ScrollView.tryGet();
        engine::RectTransform* v = s ? s->viewport() : nullptr;
        point = v ? &v->transform() : nullptr;
    }
    if (!point)
        return m_FocusedItemIndex;
    const engine::Vector3 at = point->position();
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < TotalItems(); ++i) {
        engine::RectTransform* r = m_Items[static_cast<std::size_t>(i)].tryGet();
        if (!r)
            continue;
        const engine::Vector3 p = r->position();
        const float d = engine::Vector2(p.x - at.x, p.y - at.y).magnitude();
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Gives the content position that centres the item, less the configured offset. When the content
// or item is unavailable it returns the current position, so moving there changes nothing.
float AxisSnapScrollView::RestingPlace(int pIndex) const {
    engine::RectTransform* content = Content();
    if (!content || pIndex < 0 || pIndex >= TotalItems())
        return ContentAt();
    engine::RectTransform* item = m_Items[static_cast<std::size_t>(pIndex)].tryGet();
    if (!item)
        return ContentAt();
    const engine::Vector2 centred =
        Common::TransformExtension::CovertAnchoredPosFromChildToParent(*item, *content) -
        m_TargetPosOffset;
    // std::clamp needs its lower bound not to exceed the upper one, which fails for content
    // shorter than the view. The inner max then leaves the minimum as the only resting place.
    return std::clamp(along(centred, Axis()), m_ContentAnchoredMin,
                      std::max(m_ContentAnchoredMin, m_ContentAnchoredMax));
}

void AxisSnapScrollView::MoveToFocusedItem(bool pImmediately) {
    engine::ScrollRect* s = m_ScrollView.tryGet();
    engine::RectTransform* content = Content();
    if (!s || !content)
        return;
    // Leftover scroll velocity would otherwise carry the content away from the place set below.
    s->stopMovement();
    engine::Vector2 p = content->anchoredPosition();
    (Axis() == 0 ? p.x : p.y) = RestingPlace(m_FocusedItemIndex);
    content->setAnchoredPosition(p);
    if (!pImmediately)
        m_IsSnapping = false;
}

int AxisSnapScrollView::StepForDrag(int index, float dragSign) const {
    // Content moving left shows later items across; moving up shows later items down a column.
    const int forward = Axis() == 0 ? -1 : 1;
    // A drag to the right on a horizontal list gives 1 * -1 = -1, so index 3 becomes 2; an upward
    // drag on a vertical list gives +1. At either end the clamp keeps the index where it is.
    int step = (dragSign > 0 ? 1 : -1) * forward;
    if (m_ReverseList)
        step = -step;
    return std::clamp(index + step, 0, std::max(0, TotalItems() - 1));
}

void AxisSnapScrollView::onUpdate() {
    engine::RectTransform* content = Content();
    if (!content)
        return;
    if (!m_Validated)
        Validate();
    const engine::Vector2 now = content->anchoredPosition();
    // This is a distance per frame, not per second, and m_SpringThreshold is compared with it as
    // such. It is updated during drags as well, so the first frame after release does not see the
    // whole drag as one jump.
    m_Velocity = now - m_PreviousPosition;
    m_PreviousPosition = now;
    if (m_IsDraging || m_IsSnapping || TotalItems() == 0)
        return;
    const float moved = along(m_Velocity, Axis());
    if (moved != 0.0f) {
        m_CheckStop = true;
        if (m_CheckBoundary && OutOfRange()) {
            engine::Log::debug("Out of boundary");
            return;
        }
        if (std::fabs(moved) > m_SpringThreshold)
            return;
        SetFocusedIndex(NearestIndex());
        const float rest = RestingPlace(m_FocusedItemIndex);
        const float at = along(now, Axis());
        const float dragSign = m_DragPositive ? 1.0f : -1.0f;
        // The threshold may just have been reset for the newly focused item. With rest 0, position
        // 25, a positive drag and a threshold of 20, the content is already 25 past the item in
        // the drag's direction, so the focus goes one further.
        if ((at - rest) * dragSign > m_MinScrollReaction)
            SetFocusedIndex(StepForDrag(m_FocusedItemIndex, dragSign));
        MoveToFocusedItem(true);
        // The snap itself is no motion of the list.
        m_PreviousPosition = content->anchoredPosition();
    } else if (m_CheckStop) {
        // Runs once, on the first still frame after motion. A snap held back at the end of the
        // range can leave another item nearest, and the focus then follows what is really shown.
        SetFocusedIndex(NearestIndex());
        m_CheckStop = false;
    }
}

void AxisSnapScrollView::onBeginDrag(engine::PointerEventData&) {
    m_IsDraging = true;
    m_IsSnapping = false;
    if (engine::RectTransform* c = Content())
        m_BeginDragPosition = c->anchoredPosition();
}

void AxisSnapScrollView::onDrag(engine::PointerEventData&) {
    if (m_Validated)
        SetFocusedIndex(NearestIndex());
}

// Out of range on an unrestricted view, the direction and distance of the previous drag are kept.
// A drag that ends where it began counts as negative with distance 0.
void AxisSnapScrollView::onEndDrag(engine::PointerEventData&) {
    m_IsDraging = false;
    engine::RectTransform* c = Content();
    if (!c || (m_CheckBoundary && OutOfRange()))
        return;
    const float delta = along(c->anchoredPosition() - m_BeginDragPosition, Axis());
    m_DragPositive = delta > 0.0f;
    m_DragDistance = std::fabs(delta);
}

void AxisSnapScrollView::MoveToItem(int pIndex, bool pImmediately) {
    // Items taken from the content are only known once validated: the check waits with it.
    if (pIndex < 0 || ((m_Validated || !m_Items.empty()) && pIndex >= TotalItems()))
        return;
    if (m_Validated) {
        SetFocusedIndex(pIndex);
        MoveToFocusedItem(pImmediately);
        return;
    }
    // The wait holds a Ref, not a bare pointer, and its condition also ends when the view is
    // destroyed, after which nothing runs. Otherwise the call is repeated after validation, which
    // checks the index against the real item count.
    engine::Ref<AxisSnapScrollView> self(this);
    Common::WaitUtil::Start([self] { return !self || self->m_Validated; },
                            [self, pIndex, pImmediately] {
                                if (AxisSnapScrollView* v = self.tryGet())
                                    v->MoveToItem(pIndex, pImmediately);
                            });
}

// m_DragDistance lasts until a later drag replaces it, so a second call can step again for the
// same drag.
void AxisSnapScrollView::CheckScrollReaction() {
    if (m_DragDistance > m_MinScrollReaction)
        SetFocusedIndex(StepForDrag(m_FocusedItemIndex, m_DragPositive ? 1.0f : -1.0f));
}

}  // namespace Utilities::Components
