/*
 * Paints small beam textures in code and wraps them in tinted materials. Light, Danger and Ice
 * each choose a pattern and a tint and pass them to Make, which takes the texture from Cached and
 * puts it on a new material. Textures are shared between materials, so anything that differs from
 * beam to beam has to be set on the material. The pixels are white and vary only in alpha, which
 * leaves the colour to the tint.
 */
#include "game/objects/beam_looks.hpp"

#include <functional>
#include <string>

#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace game {

namespace {

// Texels along the beam; kRows counts those across it.
constexpr int kLength = 32;
constexpr int kRows = 8;

enum class Pattern { Solid, Dashed, Dotted, Sparkle };

// Rows fade towards the edges so the strip has a bright core.
std::uint8_t EdgeAlpha(int row) {
    // The middle of eight rows lies between rows 3 and 4, at 3.5, so d runs from about 0.14 there
    // to 1 at the edge rows. Alpha falls with its square: 251 in row 3, 76 in row 0.
    const float mid = (kRows - 1) * 0.5f;
    const float d = (row > mid ? row - mid : mid - row) / mid;
    return static_cast<std::uint8_t>(255.0f * (1.0f - 0.7f * d * d));
}

bool Lit(Pattern pattern, int x, int row) {
    switch (pattern) {
        case Pattern::Solid:
            return true;
        case Pattern::Dashed:
            // 20 texels lit and 12 dark make one dash and its gap.
            return x < 20;
        case Pattern::Dotted:
            // Two dots in the 32 texels, each 7 long and 6 high; the outer rows stay dark.
            return x % 16 < 7 && row > 0 && row < kRows - 1;
        case Pattern::Sparkle:
            return true;
    }
    return true;
}

std::shared_ptr<engine::Texture> Paint(Pattern pattern, const char* name) {
    auto texture = engine::Texture::create(kLength, kRows, name);
    for (int row = 0; row < kRows; ++row) {
        for (int x = 0; x < kLength; ++x) {
            engine::Color32 c{255, 255, 255, 0};
            if (Lit(pattern, x, row))
                c.a = EdgeAlpha(row);
            // Glints of white over a paler body.
            if (pattern == Pattern::Sparkle && (x * 7 + row * 3) % 11 != 0)
                c.a = static_cast<std::uint8_t>(c.a * 3 / 5);
            texture->setPixel(x, row, c);
        }
    }
    texture->apply();
    return texture;
}

const std::shared_ptr<engine::Texture>& Cached(Pattern pattern) {
    // The first call paints all four textures, whichever pattern it asks for; later calls reuse
    // them.
    static const std::shared_ptr<engine::Texture> solid = Paint(Pattern::Solid, "beam_solid");
    static const std::shared_ptr<engine::Texture> dashed = Paint(Pattern::Dashed, "beam_dashed");
    static const std::shared_ptr<engine::Texture> dotted = Paint(Pattern::Dotted, "beam_dotted");
    static const std::shared_ptr<engine::Texture> sparkle = Paint(Pattern::Sparkle, "beam_sparkle");
    switch (pattern) {
        case Pattern::Solid:
            return solid;
        case Pattern::Dashed:
            return dashed;
        case Pattern::Dotted:
            return dotted;
        case Pattern::Sparkle:
            return sparkle;
    }
    return solid;
}

std::shared_ptr<engine::Material> Make(const char* name, Pattern pattern, engine::Color tint) {
    auto material = engine::Material::create(name);
    material->setMainTexture(Cached(pattern));
    material->setColor(tint);
    // One pattern repeat every few widths of the line.
    material->setTextureScale(engine::Material::kMainTex, {0.25f, 1.0f});
    return material;
}

}  // namespace

std::shared_ptr<engine::Material> BeamLooks::Light() {
    return Make("Beam Light", Pattern::Solid, LightTint());
}

std::shared_ptr<engine::Material> BeamLooks::Danger(BeamColor color) {
    // Green is the fall-through case, so a new BeamColor would come out dotted until it is given a
    // branch.
    const Pattern pattern = color == BeamColor::Red    ? Pattern::Solid
                            : color == BeamColor::Blue ? Pattern::Dashed
                                                       : Pattern::Dotted;
    return Make("Beam Danger", pattern, Tint(color));
}

std::shared_ptr<engine::Material> BeamLooks::Ice() {
    return Make("Beam Ice", Pattern::Sparkle, IceTint());
}

engine::Color BeamLooks::Tint(BeamColor color) {
    switch (color) {
        case BeamColor::Red:
            return {1.0f, 0.22f, 0.2f, 1.0f};
        case BeamColor::Blue:
            return {0.25f, 0.5f, 1.0f, 1.0f};
        case BeamColor::Green:
            return {0.25f, 0.95f, 0.35f, 1.0f};
    }
    // Reached only by a value outside the enumerators.
    return engine::Color::white();
}

engine::Color BeamLooks::LightTint() {
    return {1.0f, 0.93f, 0.55f, 1.0f};
}

engine::Color BeamLooks::IceTint() {
    return {0.7f, 0.95f, 1.0f, 1.0f};
}

}  // namespace game
