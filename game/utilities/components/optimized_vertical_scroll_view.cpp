#include "game/utilities/components/optimized_vertical_scroll_view.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.hpp"
#include "packages/tween/tweens.hpp"

namespace Utilities::Components {

namespace {

// How fast a tweened MoveToTargetIndex travels, in canvas units a second.
constexpr float kTweenSpeed = 5000.0f;

}  // namespace

void OptimizedVerticalScrollView::describe(engine::TypeBuilder<OptimizedVerticalScrollView>& t) {
    t.field("scrollView", &OptimizedVerticalScrollView::scrollView)
        .field("container", &OptimizedVerticalScrollView::container)
        .field("mask", &OptimizedVerticalScrollView::mask)
        .field("itemTemplate", &OptimizedVerticalScrollView::itemTemplate)
        .field("total", &OptimizedVerticalScrollView::total)
        .field("spacing", &OptimizedVerticalScrollView::spacing)
        .field("mTotalBuffer", &OptimizedVerticalScrollView::mTotalBuffer, "extra rows kept")
        .field("totalCellOnRow", &OptimizedVerticalScrollView::totalCellOnRow)
        .field("autoMatchHeight", &OptimizedVerticalScrollView::autoMatchHeight)
        .field("minViewHeight", &OptimizedVerticalScrollView::minViewHeight)
        .field("maxViewHeight", &OptimizedVerticalScrollView::maxViewHeight)
        .field("itemFixedWidth", &OptimizedVerticalScrollView::itemFixedWidth);
}

// Grids read the window where it is, as single columns do: reading it a fixed share of the
// list ahead would run past the window on long grids and leave it empty.
float OptimizedVerticalScrollView::WindowPosition(float p) const {
    return std::min(1.0f - p, 1.0f);
}

void OptimizedVerticalScrollView::ShapeItem(engine::RectTransform& item) const {
    if (itemFixedWidth > 0.0f)
        item.setSizeWithCurrentAnchors({itemFixedWidth, item.height()});
}

void OptimizedVerticalScrollView::AfterContainerSized() {
    if (!autoMatchHeight)
        return;
    engine::ScrollRect* s = scrollView.tryGet();
    engine::RectTransform* box = container.tryGet();
    if (!s || !box)
        return;
    const float wanted = box->height() + 2.0f * spacing;
    float height = wanted;
    if (maxViewHeight > 0.0f && maxViewHeight < wanted)
        height = maxViewHeight;
    else if (minViewHeight > 0.0f && wanted < minViewHeight)
        height = minViewHeight;
    auto& view = engine::RectTransform::of(*s->gameObject());
    view.setSizeWithCurrentAnchors({view.width(), height});
}

float OptimizedVerticalScrollView::scrollHeight() const {
    engine::ScrollRect* s = scrollView.tryGet();
    return s ? engine::RectTransform::of(*s->gameObject()).height() : 0.0f;
}

void OptimizedVerticalScrollView::MoveToTop() {
    engine::ScrollRect* s = scrollView.tryGet();
    if (!s)
        return;
    s->stopMovement();
    // A glide still on its way would carry the list off again.
    if (engine::RectTransform* c = s->content())
        tween::kill(*c);
    s->setVerticalNormalizedPosition(1.0f);
}

void OptimizedVerticalScrollView::MoveToTargetIndex(int pIndex, bool pTween) {
    engine::ScrollRect* s = scrollView.tryGet();
    engine::RectTransform* c = s ? s->content() : nullptr;
    engine::RectTransform* view = s ? s->viewport() : nullptr;
    if (!c || !view)
        return;
    const int row = std::max(0, pIndex) / std::max(1, totalCellOnRow);
    const float contentH = c->height();
    const float viewH = view->height();
    const float pivotY = c->pivot().y;
    const float shift = mItemSizeY * static_cast<float>(row) - mItemSizeY * (0.5f - mPivot.y);
    // A list shorter than its window rests against the top instead of below it.
    const float room = std::max(0.0f, contentH - viewH);
    const engine::Vector2 target{
        0.0f,
        contentH * (pivotY - 0.5f) - ((contentH - viewH) / 2.0f - std::clamp(shift, 0.0f, room))};
    s->stopMovement();
    tween::kill(*c);
    if (!pTween) {
        c->setAnchoredPosition(target);
        return;
    }
    const float duration = (c->anchoredPosition() - target).magnitude() / kTweenSpeed;
    engine::Ref<engine::RectTransform> ref(c);
    // Targeting the content, so the next move (or a kill) finds it.
    tween::start(
        std::make_shared<tween::ValueTween<engine::Vector2>>(
            [ref] { return ref->anchoredPosition(); },
            [ref](const engine::Vector2& p) { ref->setAnchoredPosition(p); }, target, duration),
        c)
        .setRealTime();
}

}  // namespace Utilities::Components
