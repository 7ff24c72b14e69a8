#pragma once

#include "engine/types/type_builder.hpp"
#include "game/utilities/components/optimized_scroll_view_base.hpp"

namespace Utilities::Components {

// A recycling grid of totalCellOnRow cells per row, top to bottom, driven by the vertical
// scroll position. It only listens from its first frame on; the owner calls Init.
class OptimizedVerticalScrollView : public OptimizedScrollViewBase {
public:
    OptimizedVerticalScrollView() = default;
    OptimizedVerticalScrollView(const OptimizedVerticalScrollView&) = default;
    static void describe(engine::TypeBuilder<OptimizedVerticalScrollView>& t);

    int totalCellOnRow = 1;
    // Resize the scroll view to its content, within the bounds set above 0.
    bool autoMatchHeight = false;
    float minViewHeight = 0.0f;
    float maxViewHeight = 0.0f;
    // Above 0: every item gets this width.
    float itemFixedWidth = 0.0f;

    void MoveToTop();
    // Puts the row of pIndex at the top of the window; with pTween it glides there on real
    // time at 5000 units a second.
    void MoveToTargetIndex(int pIndex, bool pTween);
    float scrollHeight() const;

    void onFirstFrame() override { Subscribe(); }

protected:
    int Axis() const override { return 1; }
    int CellsPerLine() const override { return totalCellOnRow; }
    float WindowPosition(float p) const override;
    void AfterContainerSized() override;
    void ShapeItem(engine::RectTransform& item) const override;
};

}  // namespace Utilities::Components
