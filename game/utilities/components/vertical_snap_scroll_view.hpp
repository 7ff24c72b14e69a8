#pragma once

#include "engine/types/type_builder.hpp"
#include "game/utilities/components/axis_snap_scroll_view.hpp"

namespace Utilities::Components {

// A snapping list down a column: the item nearest the reference point comes to rest in the
// middle of the view.
class VerticalSnapScrollView : public AxisSnapScrollView {
public:
    VerticalSnapScrollView() = default;
    VerticalSnapScrollView(const VerticalSnapScrollView&) = default;
    static void describe(engine::TypeBuilder<VerticalSnapScrollView>& t);

    float ContentAnchoredYMin() const { return m_ContentAnchoredMin; }
    float ContentAnchoredYMax() const { return m_ContentAnchoredMax; }
    // The last drag moved the content y positive.
    bool DragFromBottom() const { return m_DragPositive; }

protected:
    int Axis() const override { return 1; }
};

}  // namespace Utilities::Components
