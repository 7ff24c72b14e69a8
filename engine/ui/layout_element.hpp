#pragma once

#include "engine/core/component.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

// Overrides the sizes a layout group reads from a child. A negative value means "not set":
// the child's own content (its layout group or graphic) answers instead.
class LayoutElement : public Component {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    static void describe(TypeBuilder<LayoutElement>& t);

    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace engine
