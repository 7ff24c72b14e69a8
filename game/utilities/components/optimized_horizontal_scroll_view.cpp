/*
 * Exposes the fields of the one-row recycling list to the type system; the layout and recycling
 * are inherited from the base.
 */
#include "game/utilities/components/optimized_horizontal_scroll_view.hpp"

namespace Utilities::Components {

void OptimizedHorizontalScrollView::describe(
    engine::TypeBuilder<OptimizedHorizontalScrollView>& t) {
    // Apart from the buffer, each field is registered under its member name alone, without a
    // description.
    t.field("scrollView", &OptimizedHorizontalScrollView::scrollView)
        .field("container", &OptimizedHorizontalScrollView::container)
        .field("mask", &OptimizedHorizontalScrollView::mask)
        .field("itemTemplate", &OptimizedHorizontalScrollView::itemTemplate)
        .field("total", &OptimizedHorizontalScrollView::total)
        .field("spacing", &OptimizedHorizontalScrollView::spacing)
        .field("mTotalBuffer", &OptimizedHorizontalScrollView::mTotalBuffer, "extra items kept");
}

}  // namespace Utilities::Components
