#pragma once

#include "engine/types/type_builder.hpp"
#include "game/utilities/components/optimized_scroll_view_base.hpp"

namespace Utilities::Components {

// A recycling list in one row, left to right, driven by the horizontal scroll position. It
// fills itself with `total` entries on its first frame; Init with the same count does nothing.
class OptimizedHorizontalScrollView : public OptimizedScrollViewBase {
public:
    OptimizedHorizontalScrollView() = default;
    OptimizedHorizontalScrollView(const OptimizedHorizontalScrollView&) = default;
    static void describe(engine::TypeBuilder<OptimizedHorizontalScrollView>& t);

    void Init(int pTotalItems) { OptimizedScrollViewBase::Init(pTotalItems, false); }

    void onFirstFrame() override { Init(total); }

protected:
    int Axis() const override { return 0; }
    float WindowPosition(float p) const override { return p; }
    void OnInitialised() override { Subscribe(); }
};

}  // namespace Utilities::Components
