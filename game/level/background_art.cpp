/*
 * Paints the level backgrounds from formulas and three colour palettes. The first lookup of a
 * "bg_" name builds a static table of sprites, with one sky, overlay and hill strip per set, but
 * toSprite() only wraps a per-pixel function, which runs when the texture is first drawn or read.
 * Those functions hold references into the static palette table, so the palettes must outlive
 * them. Each set name needs a palette, and Get() and DefaultSets() hand out the same shared
 * sprites.
 */
#include "game/level/background_art.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/math/color.hpp"
#include "engine/math/mathf.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

namespace game {
namespace {

using engine::Color;

constexpr float kPixelsPerUnit = 100.0f;
constexpr float kTwoPi = 2.0f * engine::mathf::kPi;

// The table below fills this by position, so the field order matters. sunX and sunY are shares of
// the sky's width and height, while sunRadius is in pixels: by day the sun stands at 0.78 * 512 =
// 399 and 0.74 * 256 = 189.
struct Palette {
    Color skyTop, skyMid, skyLow;
    Color glow;  // around the sun or moon
    float sunX, sunY, sunRadius;
    Color sun;
    bool moon;
    bool stars;
    Color haze;  // the overlay's colour at the horizon
    float hazeAlpha;
    Color farHills, nearHills;
    Color cloud;
    float cloudAlpha;
};

const Palette& paletteOf(const std::string& set) {
    static const std::map<std::string, Palette> palettes = {
        {"day",
         {{0.33f, 0.60f, 0.93f},
          {0.55f, 0.77f, 0.97f},
          {0.82f, 0.92f, 0.99f},
          {1.0f, 0.97f, 0.80f},
          0.78f,
          0.74f,
          20.0f,
          {1.0f, 0.95f, 0.65f},
          false,
          false,
          {1.0f, 1.0f, 1.0f},
          0.35f,
          {0.56f, 0.76f, 0.60f},
          {0.30f, 0.58f, 0.33f},
          {1.0f, 1.0f, 1.0f},
          0.92f}},
        {"dusk",
         {{0.19f, 0.17f, 0.41f},
          {0.78f, 0.42f, 0.50f},
          {1.0f, 0.72f, 0.45f},
          {1.0f, 0.62f, 0.35f},
          0.30f,
          0.30f,
          30.0f,
          {1.0f, 0.80f, 0.45f},
          false,
          false,
          {1.0f, 0.55f, 0.45f},
          0.30f,
          {0.47f, 0.30f, 0.46f},
          {0.22f, 0.14f, 0.28f},
          {1.0f, 0.74f, 0.70f},
          0.70f}},
        {"night",
         {{0.02f, 0.03f, 0.11f},
          {0.06f, 0.09f, 0.22f},
          {0.13f, 0.18f, 0.34f},
          {0.55f, 0.62f, 0.85f},
          0.74f,
          0.76f,
          16.0f,
          {0.93f, 0.94f, 0.86f},
          true,
          true,
          {0.25f, 0.32f, 0.55f},
          0.30f,
          {0.10f, 0.14f, 0.26f},
          {0.04f, 0.06f, 0.13f},
          {0.30f, 0.34f, 0.50f},
          0.45f}},
    };
    // Throws std::out_of_range for a set without a palette.
    return palettes.at(set);
}

float smoothstep(float a, float b, float x) {
    const float t = engine::mathf::clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// A fixed hash for star positions, so the sky looks the same every run.
float hash(int x, int y) {
    // Unsigned arithmetic, because these products overflow and must wrap; the low 16 bits then
    // give a value from 0 to 1, both included.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Paints over `under` (straight alpha on both sides).
Color over(Color under, Color top, float alpha) {
    // Over an opaque `under` this stays 1 and the mix is a plain blend: alpha 0.25 gives a quarter
    // of `top` and three quarters of `under`.
    const float a = alpha + under.a * (1.0f - alpha);
    if (a <= 1e-5f)
        return {top.r, top.g, top.b, 0.0f};
    auto mix = [&](float t, float u) { return (t * alpha + u * under.a * (1.0f - alpha)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// Rows are stored from the top; painters work with y up. Painted when first drawn or read.
std::shared_ptr<engine::Sprite> toSprite(int w, int h, const std::string& name,
                                         std::function<Color(float, float)> paint) {
    auto tex = engine::Texture::createPainted(
        w, h, name, [w, h, paint = std::move(paint)](engine::Texture& t) {
            auto& px = t.mutablePixels();
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // Samples at pixel centres, so `paint` sees x from 0.5 to w - 0.5; the strip's
                    // column lookup relies on that range.
                    const Color c =
                        paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    px[static_cast<std::size_t>((h - 1 - y) * w + x)] = engine::Color32::from(c);
                }
            }
        });
    return engine::Sprite::create(std::move(tex), engine::PixelRect{0, 0, w, h}, {0.5f, 0.5f},
                                  kPixelsPerUnit, {}, name);
}

Color sky(const Palette& p, float x, float y) {
    const float w = BackgroundArt::kSkyWidth, h = BackgroundArt::kSkyHeight;
    const float v = y / h;
    Color c = v > 0.45f ? Color::lerp(p.skyMid, p.skyTop, (v - 0.45f) / 0.55f)
                        : Color::lerp(p.skyLow, p.skyMid, v / 0.45f);
    c.a = 1.0f;
    const float dx = x - p.sunX * w, dy = y - p.sunY * h;
    const float d = std::sqrt(dx * dx + dy * dy);
    // A wide soft glow, then the disc with a one-pixel edge.
    const float glow = std::exp(-d / (p.sunRadius * 2.2f)) * 0.55f;
    // At the centre the glow is 0.55, and it drops to 0.55 / e, about 0.20, at 2.2 radii.
    c = over(c, p.glow, glow);
    c = over(c, p.sun, engine::mathf::clamp01(p.sunRadius - d + 0.5f));
    if (p.moon) {
        // A bite out of the disc makes it read as a moon.
        const float bx = dx - p.sunRadius * 0.45f, by = dy - p.sunRadius * 0.25f;
        const float bite =
            engine::mathf::clamp01(p.sunRadius * 0.85f - std::sqrt(bx * bx + by * by));
        // The bite circle reaches past the disc, to about 0.52 + 0.85 = 1.37 radii from its
        // centre; without this test it would paint flat colour over the glow there.
        if (d < p.sunRadius + 1.0f)
            c = over(c, Color::lerp(p.skyMid, p.skyTop, 0.5f), bite);
    }
    if (p.stars && d > p.sunRadius * 1.6f) {
        // The sky is cut into cells of 6 by 6 pixels with at most one star in each; about 7% of
        // them pass the 0.93 test. A pixel looks only at its own cell, so a star near a cell's
        // edge is cut off there.
        const int cx = static_cast<int>(x) / 6, cy = static_cast<int>(y) / 6;
        const float r = hash(cx, cy);
        if (r > 0.93f) {
            const float sx = (cx + hash(cy, cx)) * 6.0f, sy = (cy + hash(cx + 7, cy)) * 6.0f;
            const float sd = std::hypot(x - sx, y - sy);
            const float bright = (r - 0.93f) / 0.07f;
            // Brightness runs from 0.4 to 1 with r, and stars fade out toward the horizon: none at
            // v = 0.2 or below, full strength from 0.6.
            c = over(c, Color::white(),
                     engine::mathf::clamp01(1.2f - sd) * (0.4f + 0.6f * bright) *
                         smoothstep(0.2f, 0.6f, v));
        }
    }
    return c;
}

Color fade(const Palette& p, float, float y) {
    const float v = y / BackgroundArt::kFadeHeight;
    // Haze thickest at the horizon, gone by two thirds up, and a faint darkening at the top.
    const float low = (1.0f - smoothstep(0.0f, 0.65f, v)) * p.hazeAlpha;
    const float top = smoothstep(0.8f, 1.0f, v) * 0.18f;
    // The two never overlap: haze is 0 from v = 0.65 and the darkening starts at 0.8. Between them
    // both are 0 and this branch returns clear haze.
    if (low >= top)
        return p.haze.withAlpha(low);
    return Color::lerp(p.skyTop, Color::black(), 0.5f).withAlpha(top);
}

// Hill heights use whole periods over the strip's width, so the strip tiles.
float hills(float x, float base, float amp, int seed) {
    const float u = x / BackgroundArt::kDetailWidth * kTwoPi;
    const float s = static_cast<float>(seed);
    // The weights add up to 1, so the height stays between base - amp and base + amp.
    return base + amp * (0.55f * std::sin(2.0f * u + s) + 0.30f * std::sin(5.0f * u + 1.7f * s) +
                         0.15f * std::sin(11.0f * u + 2.3f * s));
}

// No puff reaches below this row, so lower rows skip them.
constexpr float kCloudFloor = 150.0f;

float cloudCover(float x, float y) {
    struct Puff {
        float x, y, rx, ry;
    };
    // The lowest edge is 170 - 12 = 158, so the skip below kCloudFloor cuts nothing; a puff
    // reaching under 150 would lose its bottom.
    static const Puff puffs[] = {
        {120, 200, 46, 14}, {150, 210, 30, 16}, {95, 206, 24, 12},  {420, 180, 56, 13},
        {455, 190, 32, 15}, {395, 186, 26, 11}, {700, 214, 42, 12}, {730, 222, 26, 13},
        {900, 170, 50, 12}, {930, 178, 28, 13},
    };
    const float w = BackgroundArt::kDetailWidth;
    float cover = 0.0f;
    for (const Puff& p : puffs) {
        // Wrapped distance on x keeps puffs whole across the seam.
        float dx = std::fabs(x - p.x);
        dx = std::min(dx, w - dx);
        const float e =
            std::sqrt((dx / p.rx) * (dx / p.rx) + ((y - p.y) / p.ry) * ((y - p.y) / p.ry));
        // e is 1 on the ellipse's edge, and scaling by ry makes that edge about one pixel soft
        // above and below. Taking the maximum keeps overlapping puffs from adding up.
        cover = std::max(cover, engine::mathf::clamp01((1.0f - e) * p.ry));
    }
    return cover;
}

// The crests of the far and near hills over one column.
struct Crests {
    float far, near;
};

// Far crests lie between 62 and 122, near ones between 30 and 74. The shift of 300 does not break
// the tiling, since the sines repeat over the strip's width.
Crests crests(float x) {
    return {hills(x, 92.0f, 30.0f, 1), hills(x + 300.0f, 52.0f, 22.0f, 4)};
}

// Paints back to front: clouds, far hills, then near hills, on a clear start that carries the far
// hills' colour.
Color detail(const Palette& p, float x, float y, Crests crest) {
    Color c = p.farHills.withAlpha(0.0f);
    if (y > kCloudFloor)
        c = over(c, p.cloud, cloudCover(x, y) * p.cloudAlpha);
    const float far = crest.far;
    const float near = crest.near;
    if (y > std::max(far, near) + 1.0f)
        return c;
    c = over(c, p.farHills, engine::mathf::clamp01(far - y + 0.5f));
    // Near hills lighten a little toward their crest, for some roundness.
    const Color nearShade =
        Color::lerp(p.nearHills, p.farHills, 0.25f * smoothstep(near - 40.0f, near, y));
    c = over(c, nearShade, engine::mathf::clamp01(near - y + 0.5f));
    return c;
}

struct Painted {
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> byName;
};

const Painted& painted() {
    static const Painted all = [] {
        Painted out;
        for (const std::string& set : BackgroundArt::SetNames()) {
            const Palette& p = paletteOf(set);
            const std::string base = "bg_" + set;
            out.byName[base] = toSprite(BackgroundArt::kSkyWidth, BackgroundArt::kSkyHeight, base,
                                        [&p](float x, float y) { return sky(p, x, y); });
            out.byName[base + "_fade"] =
                toSprite(BackgroundArt::kFadeWidth, BackgroundArt::kFadeHeight, base + "_fade",
                         [&p](float x, float y) { return fade(p, x, y); });
            out.byName[base + "_detail"] = toSprite(
                BackgroundArt::kDetailWidth, BackgroundArt::kDetailHeight, base + "_detail",
                // Crests depend on the column only: worked out once per column.
                [&p, columns = std::vector<Crests>()](float x, float y) mutable {
                    // Filled at the first pixel painted, so an unused strip costs nothing; 1024
                    // crests then serve all 262144 pixels.
                    if (columns.empty()) {
                        for (int i = 0; i < BackgroundArt::kDetailWidth; ++i)
                            columns.push_back(crests(static_cast<float>(i) + 0.5f));
                    }
                    // Truncating x undoes the half-pixel offset: 1023.5 reads column 1023, the
                    // last one.
                    return detail(p, x, y, columns[static_cast<std::size_t>(x)]);
                });
        }
        return out;
    }();
    return all;
}

}  // namespace

const std::vector<std::string>& BackgroundArt::SetNames() {
    static const std::vector<std::string> names{"day", "dusk", "night"};
    return names;
}

std::shared_ptr<engine::Sprite> BackgroundArt::Get(std::string_view name) {
    // Other names leave before painted() builds the table.
    if (!name.starts_with("bg_"))
        return nullptr;
    const auto& all = painted().byName;
    auto it = all.find(name);
    return it == all.end() ? nullptr : it->second;
}

std::vector<StickmanLevelManager::BG> BackgroundArt::DefaultSets() {
    std::vector<StickmanLevelManager::BG> sets;
    for (const std::string& set : SetNames()) {
        const std::string base = "bg_" + set;
        sets.push_back({Get(base), Get(base + "_fade"), Get(base + "_detail")});
    }
    return sets;
}

}  // namespace game
