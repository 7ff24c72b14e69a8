#include "engine/render/text_renderer.hpp"

#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/math/mathf.hpp"
#include "engine/render/font_cache.hpp"

namespace engine {

// The pictures and the last size are left out on purpose of the list, so a copy uses the estimated
// bounds until its own first draw.
TextRenderer::TextRenderer(const TextRenderer& o)
    : Renderer(o),
      text_(o.text_),
      fontSize_(o.fontSize_),
      bold_(o.bold_),
      color_(o.color_),
      alignment_(o.alignment_),
      outlineColor_(o.outlineColor_),
      outlineWidth_(o.outlineWidth_) {}

void TextRenderer::describe(TypeBuilder<TextRenderer>& t) {
    t.field("text", &TextRenderer::text_)
        .field("fontSize", &TextRenderer::fontSize_, "line height in world units")
        .field("bold", &TextRenderer::bold_)
        .field("color", &TextRenderer::color_)
        .enumField("alignment", &TextRenderer::alignment_, {"Left", "Center", "Right"})
        .field("outlineColor", &TextRenderer::outlineColor_)
        .field("outlineWidth", &TextRenderer::outlineWidth_, "world units");
}

Bounds TextRenderer::worldBounds() const {
    // Before the first draw the width is a guess from the letter count.
    Vector2 sz = lastSize_.x > 0
                     ? lastSize_
                     : Vector2{fontSize_ * 0.6f * static_cast<float>(text_.size()), fontSize_};
    Vector3 s = transform().lossyScale();
    return Bounds(transform().position(), {sz.x * std::fabs(s.x), sz.y * std::fabs(s.y), 0});
}

void TextRenderer::draw(DrawList& list) {
    if (text_.empty() || fontSize_ <= 0.0f)
        return;
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    float worldHeight = fontSize_ * std::fabs(scale.y);
    // Rasterise near the size it shows at, so text stays crisp when zoomed.
    const float pixelSize = std::max(list.pixelSize(), 1e-6f);
    const int shown = mathf::roundToInt(worldHeight / pixelSize);
    const int px = std::clamp(shown, 8, 256);
    fill_ = FontCache::render(text_, px, bold_);
    if (!fill_)
        return;
    int outlinePx =
        outlineColor_.a > 0 && outlineWidth_ > 0
            ? std::max(1, mathf::roundToInt(outlineWidth_ / fontSize_ * static_cast<float>(px)))
            : 0;
    outline_ = outlinePx > 0 ? FontCache::render(text_, px, bold_, outlinePx) : nullptr;

    // Local units per text pixel: one target pixel when drawn at its own size, since a picture
    // stretched by even a pixel or two doubles or drops columns and looks smeared.
    float unit = px == shown && scale.y != 0.0f ? pixelSize / std::fabs(scale.y)
                                                : fontSize_ / static_cast<float>(px);
    Quaternion rot = t.rotation();
    Vector3 ax = rot * Vector3{scale.x, 0, 0}, ay = rot * Vector3{0, scale.y, 0};
    Vector3 origin = t.position();
    auto place = [&](const Texture& tex, float grow, Color c, DrawKey key) {
        float w = tex.width() * unit, h = tex.height() * unit;
        float fillW = fill_->width() * unit;
        float left = alignment_ == Alignment::Left     ? 0.0f
                     : alignment_ == Alignment::Center ? -fillW * 0.5f
                                                       : -fillW;
        left -= grow;
        float bottom = -h * 0.5f;
        auto at = [&](float x, float y) {
            Vector3 p = origin + ax * x + ay * y;
            return Vector2{p.x, p.y};
        };
        Color32 col = Color32::from(c);
        list.begin(&tex, key);
        std::uint32_t a = list.vertex(at(left, bottom), col, {0, 1});
        std::uint32_t b = list.vertex(at(left + w, bottom), col, {1, 1});
        std::uint32_t cc = list.vertex(at(left + w, bottom + h), col, {1, 0});
        std::uint32_t d = list.vertex(at(left, bottom + h), col, {0, 0});
        list.quad(a, b, cc, d);
    };
    // Runs of one key draw grouped by texture, which could put the outline over the fill: the
    // outline sits a hair farther, so it always goes first.
    const DrawKey key = drawKey();
    if (outline_)
        place(*outline_, outlinePx * unit, outlineColor_, {key.layer, key.order, key.z + 1e-4f});
    place(*fill_, 0.0f, color_, key);
    lastSize_ = {fill_->width() * unit, fill_->height() * unit};
}

}  // namespace engine
