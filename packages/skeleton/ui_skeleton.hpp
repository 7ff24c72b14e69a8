#pragma once

#include "packages/skeleton/skeleton_renderer.hpp"

namespace skeleton {

// A skeleton drawn over the world in screen space, for menus: its transform places it in
// logical pixels (origin bottom-left) and `pixelsPerUnit` sizes the figure. It is shown and
// hidden with its object like any renderer.
class UISkeleton : public SkeletonRenderer {
public:
    UISkeleton();
    UISkeleton(const UISkeleton& other) = default;

    static void describe(engine::TypeBuilder<UISkeleton>& t);

    float pixelsPerUnit = 100.0f;

protected:
    float unitScale() const override { return pixelsPerUnit; }
};

}  // namespace skeleton
