/*
 * Switches the skeleton renderer to screen space and exposes its pixel scale as a described field.
 */
#include "packages/skeleton/ui_skeleton.hpp"

#include "engine/types/type_builder.hpp"

namespace skeleton {

UISkeleton::UISkeleton() {
    screenSpace_ = true;
}

void UISkeleton::describe(engine::TypeBuilder<UISkeleton>& t) {
    t.field("pixelsPerUnit", &UISkeleton::pixelsPerUnit, "screen pixels per skeleton unit");
}

}  // namespace skeleton
