#pragma once

#include "engine/math/bounds.hpp"
#include "engine/math/vector2.hpp"

namespace engine {
class RectTransform;
}

namespace Utilities::Common {

// Measures of UI rectangles in their parent's anchored space (positions are anchored
// positions, sizes the computed rectangle's).
class TransformExtension {
public:
    TransformExtension() = delete;

    static void SetX(engine::RectTransform& transform, float x);
    static engine::Vector2 TopRight(const engine::RectTransform& rect);
    static engine::Vector2 BotLeft(const engine::RectTransform& rect);
    static engine::Vector2 Center(const engine::RectTransform& rect);
    // A flat box around Center with the rectangle's size.
    static engine::Bounds Bounds(const engine::RectTransform& rect);
    // The anchored position for the scrolling content that puts its child pItem in the middle
    // of the view.
    static engine::Vector2 CovertAnchoredPosFromChildToParent(
        const engine::RectTransform& pItem, const engine::RectTransform& pContent);
};

}  // namespace Utilities::Common
