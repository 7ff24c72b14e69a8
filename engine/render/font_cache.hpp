#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/texture.hpp"

namespace engine {

// Text rasterised with SDL_ttf (DejaVu Sans and Sans Bold), white on clear so renderers tint
// it. Pictures are kept while used and dropped after a couple of seconds unused, so text that
// changes every frame (timers) does not pile up. Each font file is read once and each size
// opened once, so a new size costs no disk access.
class FontCache {
public:
    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Null when the text is empty or the font cannot be opened (logged once). outline > 0 gives
    // the outline alone, `outline` pixels wide, for drawing behind the fill.
    static std::shared_ptr<Texture> render(const std::string& text, int pixelHeight, bool bold,
                                           int outline = 0);
    // Width in pixels of the text as render() would draw it; a rough guess when no font opens.
    static int measure(const std::string& text, int pixelHeight, bool bold);
    // Distance between baselines of consecutive lines, in pixels.
    static int lineHeight(int pixelHeight, bool bold);
    // Drops pictures not used for a while; the render system calls it once a frame.
    static void endFrame();
    static std::size_t size();
    static void clear();
};

}  // namespace engine
