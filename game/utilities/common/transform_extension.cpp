/*
 * Derives corners, centre and box of a UI rectangle from its anchored position, pivot and size,
 * and works out where scrolling content must sit to centre a child. The anchored position marks
 * the pivot, so the edges lie at pivot fractions of the size around it. Bounds builds on Center,
 * and Center on BotLeft.
 */
#include "game/utilities/common/transform_extension.hpp"

#include "engine/ui/rect_transform.hpp"

namespace Utilities::Common {

void TransformExtension::SetX(engine::RectTransform& transform, float x) {
    engine::Vector2 p = transform.anchoredPosition();
    transform.setAnchoredPosition({x, p.y});
}

// With x 10, pivot 0.25 and width 100, the right edge is 10 + 75 = 85 and BotLeft gives 10 - 25 =
// -15.
engine::Vector2 TransformExtension::TopRight(const engine::RectTransform& rect) {
    engine::Vector2 a = rect.anchoredPosition(), p = rect.pivot(), s = rect.size();
    return {a.x + (1.0f - p.x) * s.x, a.y + (1.0f - p.y) * s.y};
}

engine::Vector2 TransformExtension::BotLeft(const engine::RectTransform& rect) {
    engine::Vector2 a = rect.anchoredPosition(), p = rect.pivot(), s = rect.size();
    return {a.x - p.x * s.x, a.y - p.y * s.y};
}

engine::Vector2 TransformExtension::Center(const engine::RectTransform& rect) {
    engine::Vector2 s = rect.size();
    return BotLeft(rect) + s * 0.5f;
}

engine::Bounds TransformExtension::Bounds(const engine::RectTransform& rect) {
    engine::Vector2 c = Center(rect), s = rect.size();
    return engine::Bounds({c.x, c.y, 0.0f}, {s.x, s.y, 0.0f});
}

// With a centred pivot, width 1000, anchorMax.x 0 and item x 200, the result is 0 - 200 + 500 =
// 300. The item's own size and pivot are not read.
engine::Vector2 TransformExtension::CovertAnchoredPosFromChildToParent(
    const engine::RectTransform& pItem, const engine::RectTransform& pContent) {
    engine::Vector2 size = pContent.size(), pivot = pContent.pivot();
    engine::Vector2 item = pItem.anchoredPosition(), anchorMax = pItem.anchorMax();
    return {size.x * (pivot.x - 0.5f) - item.x - size.x * (anchorMax.x - 0.5f),
            size.y * (pivot.y - 0.5f) - item.y - size.y * (anchorMax.y - 0.5f)};
}

}  // namespace Utilities::Common
