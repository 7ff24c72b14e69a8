#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/types/type_builder.hpp"

namespace Utilities::Components {

// Names the layer that draggable items below it are lifted into while dragged (usually a
// full-screen object last among its siblings, so dragged items draw over the rest).
class UIDragController : public engine::Component {
public:
    UIDragController() = default;
    UIDragController(const UIDragController&) = default;
    static void describe(engine::TypeBuilder<UIDragController>& t);

    engine::Ref<engine::Transform> dragContainer;
};

}  // namespace Utilities::Components
