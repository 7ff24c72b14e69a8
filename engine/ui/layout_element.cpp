/*
 * Registers the layout override fields by name and holds no layout logic; ignoreLayout takes
 * effect in LayoutGroup::rectChildren, which skips a child whose enabled element sets it.
 */
#include "engine/ui/layout_element.hpp"

namespace engine {

void LayoutElement::describe(TypeBuilder<LayoutElement>& t) {
    t.field("ignoreLayout", &LayoutElement::ignoreLayout, "the parent's layout leaves it alone")
        .field("minWidth", &LayoutElement::minWidth, "negative: not set")
        .field("minHeight", &LayoutElement::minHeight)
        .field("preferredWidth", &LayoutElement::preferredWidth)
        .field("preferredHeight", &LayoutElement::preferredHeight)
        .field("flexibleWidth", &LayoutElement::flexibleWidth)
        .field("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace engine
