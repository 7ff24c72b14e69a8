/*
 * Registers the picking flag as a field with the type system.
 */
#include "kit/items/item_picker.hpp"

#include "engine/types/type_builder.hpp"

namespace kit {

void ItemPicker::describe(engine::TypeBuilder<ItemPicker>& t) {
    t.field("allowsPicking", &ItemPicker::allowsPicking_);
}

}  // namespace kit
