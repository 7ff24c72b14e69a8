/*
 * Sets up the recycling list that can run along either axis: it registers the fields, starts the
 * list and turns the scroll position into a distance from the first entry.
 */
#include "game/utilities/components/optimized_scroll_view.hpp"

#include <algorithm>

namespace Utilities::Components {

void OptimizedScrollView::describe(engine::TypeBuilder<OptimizedScrollView>& t) {
    t.field("scrollView", &OptimizedScrollView::scrollView)
        .field("container", &OptimizedScrollView::container)
        .field("mask", &OptimizedScrollView::mask)
        .field("itemTemplate", &OptimizedScrollView::itemTemplate)
        .field("total", &OptimizedScrollView::total)
        .field("spacing", &OptimizedScrollView::spacing)
        .field("mTotalBuffer", &OptimizedScrollView::mTotalBuffer, "extra items kept")
        .enumField("Direction", &OptimizedScrollView::Direction, {"Horizontal", "Vertical"});
}

void OptimizedScrollView::onFirstFrame() {
    Subscribe();
    Init(total, true);
}

// The vertical position is 1 at the top, so 0.75 becomes 0.25 of the way down. An overshoot such
// as -0.1 gives 1.1 and is capped at 1.
float OptimizedScrollView::WindowPosition(float p) const {
    const float v = Direction == ScrollDirection::Vertical ? 1.0f - p : p;
    return std::min(v, 1.0f);
}

}  // namespace Utilities::Components
