/*
 * Small helpers for components: reparenting, fitting an image to its sprite's proportions, logging
 * failures and naming pooled copies. The two fitting methods share NativeSize and differ only in
 * which side is fixed.
 */
#include "game/utilities/common/component_extension.hpp"

#include <fmt/format.h>

#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/util/log.hpp"

namespace Utilities::Common {

void ComponentExtension::SetParent(engine::Component& target, engine::Transform* parent) {
    target.transform().setParent(parent, true);
}

// Converts world units to pixels: 2 by 1 units at 100 pixels per unit gives 200 by 100.
engine::Vector2 ComponentExtension::NativeSize(const engine::Sprite& pSrite) {
    engine::Vector2 world = pSrite.size();
    return world * pSrite.pixelsPerUnit();
}

engine::Vector2 ComponentExtension::SketchByFixedHeight(engine::Image* pImage, float pFixedHeight) {
    if (!pImage)
        throw std::invalid_argument("SketchByFixedHeight: no image");
    // Without a sprite there are no proportions to follow, so a square is returned and the image's
    // rectangle is left alone.
    const auto& sprite = pImage->sprite();
    if (!sprite)
        return {pFixedHeight, pFixedHeight};
    engine::Vector2 px = NativeSize(*sprite);
    // A 200 by 100 sprite at height 50 becomes 100 wide. A sprite of zero height falls back to a
    // square instead of dividing by zero.
    engine::Vector2 size{px.y > 0 ? pFixedHeight * px.x / px.y : pFixedHeight, pFixedHeight};
    pImage->rectTransform().setSize(size);
    return size;
}

engine::Vector2 ComponentExtension::SketchByFixedWidth(engine::Image* pImage, float pFixedWidth) {
    if (!pImage)
        throw std::invalid_argument("SketchByFixedWidth: no image");
    const auto& sprite = pImage->sprite();
    if (!sprite)
        return {pFixedWidth, pFixedWidth};
    engine::Vector2 px = NativeSize(*sprite);
    // The same ratio turned round: 200 by 100 at width 50 becomes 25 high.
    engine::Vector2 size{pFixedWidth, px.x > 0 ? pFixedWidth * px.y / px.x : pFixedWidth};
    pImage->rectTransform().setSize(size);
    return size;
}

void ComponentExtension::LogFailure(std::string_view operation, const std::exception& error) {
    engine::Log::error("{}: {}", operation, error.what());
}

// For failures that come without a std::exception to quote.
void ComponentExtension::LogFailure(std::string_view operation) {
    engine::Log::error("{}: unknown failure", operation);
}

std::string ComponentExtension::PooledCopyName(const std::string& firstName, std::size_t count) {
    return fmt::format("{0}_{1}", firstName, count);
}

}  // namespace Utilities::Common
