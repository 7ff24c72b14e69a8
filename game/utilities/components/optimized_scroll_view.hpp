#pragma once

#include "engine/types/type_builder.hpp"
#include "game/utilities/components/optimized_scroll_view_base.hpp"
#include "game/utilities/components/scroll_direction.hpp"

namespace Utilities::Components {

// A recycling list in one column (Vertical, top to bottom) or one row (Horizontal, left to
// right), driven by that axis's scroll position. It fills itself with `total` entries on its
// first frame.
class OptimizedScrollView : public OptimizedScrollViewBase {
public:
    OptimizedScrollView() = default;
    OptimizedScrollView(const OptimizedScrollView&) = default;
    static void describe(engine::TypeBuilder<OptimizedScrollView>& t);

    ScrollDirection Direction = ScrollDirection::Vertical;

    void onFirstFrame() override;

protected:
    int Axis() const override { return Direction == ScrollDirection::Vertical ? 1 : 0; }
    float WindowPosition(float p) const override;
};

}  // namespace Utilities::Components
