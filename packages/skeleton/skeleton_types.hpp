#pragma once

namespace engine {
class TypeRegistry;
}

namespace skeleton {

// SkeletonRenderer and UISkeleton, for maps and scene files.
void registerSkeletonTypes(engine::TypeRegistry& registry);

}  // namespace skeleton
