/*
 * Registers the horizontal snap list's settings with the type builder; the class's own
 * contribution to the shared scroll view is choosing axis 0.
 */
#include "game/utilities/components/horizontal_snap_scroll_view.hpp"

namespace Utilities::Components {

// These members are inherited from AxisSnapScrollView and named through the derived class, so they
// must stay accessible from here. The strings are separate from the member names: renaming a
// member does not rename its registered field.
void HorizontalSnapScrollView::describe(engine::TypeBuilder<HorizontalSnapScrollView>& t) {
    t.field("m_MinSpringTime", &HorizontalSnapScrollView::m_MinSpringTime)
        .field("m_MaxSpringTime", &HorizontalSnapScrollView::m_MaxSpringTime)
        .field("m_SpringThreshold", &HorizontalSnapScrollView::m_SpringThreshold,
               "largest move in a frame that still snaps")
        .field("m_AutoSetMinScollRection", &HorizontalSnapScrollView::m_AutoSetMinScollRection)
        .field("m_MinScrollReaction", &HorizontalSnapScrollView::m_MinScrollReaction)
        .field("m_TargetPosOffset", &HorizontalSnapScrollView::m_TargetPosOffset)
        .field("m_ScrollView", &HorizontalSnapScrollView::m_ScrollView)
        .field("m_Items", &HorizontalSnapScrollView::m_Items, "empty: the content's children")
        .field("m_ReverseList", &HorizontalSnapScrollView::m_ReverseList)
        .field("m_PointToCheckDistanceToCenter",
               &HorizontalSnapScrollView::m_PointToCheckDistanceToCenter,
               "empty: the viewport's centre");
}

}  // namespace Utilities::Components
