/*
 * Draws a fader's cover as one screen-sized rectangle, reading the fader's state afresh on each
 * draw.
 */
#include "kit/fader/screen_fader_renderer.hpp"

#include "engine/core/screen.hpp"
#include "kit/fader/screen_fader.hpp"

namespace kit {

ScreenFaderRenderer::ScreenFaderRenderer() {
    screenSpace_ = true;
    sortingOrder_ = 32000;
}

void ScreenFaderRenderer::describe(engine::TypeBuilder<ScreenFaderRenderer>& t) {
    t.field("fader", &ScreenFaderRenderer::fader_, "the fader on this object when empty");
}

ScreenFader* ScreenFaderRenderer::fader() const {
    if (ScreenFader* f = fader_.tryGet())
        return f;
    // Looked up on each call and not stored in the field; the result may be null, which draw()
    // checks.
    return getComponent<ScreenFader>();
}

void ScreenFaderRenderer::draw(engine::DrawList& list) {
    const ScreenFader* f = fader();
    if (!f || !f->isActiveAndEnabled())
        return;
    const engine::Color c = f->coverColor();
    // This alpha is the colour's own times the fader's: 0.5 and 0.5 give 0.25, and either at 0
    // skips the drawing.
    if (c.a <= 0.0f)
        return;
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    list.begin(nullptr, drawKey());
    list.rect({0.0f, 0.0f}, {w, h}, {0.0f, 0.0f}, {1.0f, 1.0f}, engine::Color32::from(c));
}

}  // namespace kit
