#pragma once

#include "engine/core/ref.hpp"
#include "engine/render/renderer.hpp"

namespace kit {

class ScreenFader;

// Draws a ScreenFader's cover over the whole logical screen, above the world and, by its high
// sorting order, above the rest of the overlay. Nothing is drawn while the cover is clear.
// It reads the fader on its own object unless given one.
class ScreenFaderRenderer : public engine::Renderer {
public:
    ScreenFaderRenderer();
    static void describe(engine::TypeBuilder<ScreenFaderRenderer>& t);

    ScreenFader* fader() const;
    void setFader(ScreenFader* f) { fader_ = f; }

    void draw(engine::DrawList& list) override;

private:
    engine::Ref<ScreenFader> fader_;
};

}  // namespace kit
