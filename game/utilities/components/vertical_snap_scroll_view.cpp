/*
 * Registers the settings of the vertical snapping list with the type system; the scrolling itself
 * is inherited, steered by the axis number this class returns.
 */
#include "game/utilities/components/vertical_snap_scroll_view.hpp"

namespace Utilities::Components {

// The registered names repeat the member spellings exactly. The content limits and the drag
// direction, which the header's getters read, are not registered, so they do not appear among this
// type's fields.
void VerticalSnapScrollView::describe(engine::TypeBuilder<VerticalSnapScrollView>& t) {
    t.field("m_MinSpringTime", &VerticalSnapScrollView::m_MinSpringTime)
        .field("m_MaxSpringTime", &VerticalSnapScrollView::m_MaxSpringTime)
        .field("m_SpringThreshold", &VerticalSnapScrollView::m_SpringThreshold,
               "largest move in a frame that still snaps")
        .field("m_AutoSetMinScollRection", &VerticalSnapScrollView::m_AutoSetMinScollRection)
        .field("m_MinScrollReaction", &VerticalSnapScrollView::m_MinScrollReaction)
        .field("m_TargetPosOffset", &VerticalSnapScrollView::m_TargetPosOffset)
        .field("m_ScrollView", &VerticalSnapScrollView::m_ScrollView)
        .field("m_Items", &VerticalSnapScrollView::m_Items, "empty: the content's children")
        .field("m_ReverseList", &VerticalSnapScrollView::m_ReverseList)
        .field("m_PointToCheckDistanceToCenter",
               &VerticalSnapScrollView::m_PointToCheckDistanceToCenter,
               "empty: the viewport's centre");
}

}  // namespace Utilities::Components
