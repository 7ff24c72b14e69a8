#pragma once

#include "engine/types/type_builder.hpp"
#include "game/utilities/components/axis_snap_scroll_view.hpp"

namespace Utilities::Components {

// A snapping list across, left to right: the item nearest the reference point comes to rest in the
// middle of the view.
class HorizontalSnapScrollView : public AxisSnapScrollView {
public:
    HorizontalSnapScrollView() = default;
    HorizontalSnapScrollView(const HorizontalSnapScrollView&) = default;
    static void describe(engine::TypeBuilder<HorizontalSnapScrollView>& t);

    float ContentAnchoredXMin() const { return m_ContentAnchoredMin; }
    float ContentAnchoredXMax() const { return m_ContentAnchoredMax; }
    // The last drag moved the content x positive.
    bool DragFromLeft() const { return m_DragPositive; }

protected:
    int Axis() const override { return 0; }
};

}  // namespace Utilities::Components
