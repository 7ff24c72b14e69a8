/*
 * Registers the skeleton renderers by name, base before derived.
 */
#include "packages/skeleton/skeleton_types.hpp"

#include "engine/types/type_registry.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"
#include "packages/skeleton/ui_skeleton.hpp"

namespace skeleton {

void registerSkeletonTypes(engine::TypeRegistry& registry) {
    // The base may already be registered, so it is added only when the lookup finds nothing.
    if (!registry.find("Renderer"))
        registry.add<engine::Renderer>("Renderer");
    registry.add<SkeletonRenderer, engine::Renderer>("SkeletonRenderer");
    registry.add<UISkeleton, SkeletonRenderer>("UISkeleton");
}

}  // namespace skeleton
