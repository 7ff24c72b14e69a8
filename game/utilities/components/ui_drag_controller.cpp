/*
 * Exposes the container reference that UIDragHandler looks up when a drag starts.
 */
#include "game/utilities/components/ui_drag_controller.hpp"

namespace Utilities::Components {

void UIDragController::describe(engine::TypeBuilder<UIDragController>& t) {
    t.field("dragContainer", &UIDragController::dragContainer);
}

}  // namespace Utilities::Components
