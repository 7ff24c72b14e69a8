/*
 * Paints a fixed set of small sprites in code and hands them out by name. The first Get runs
 * PaintAll once and keeps the finished map in a static, so later calls are plain lookups that
 * share the same sprites. Each picture is drawn on its own canvas and stored under the string that
 * also names its texture.
 */
#include "game/menus/hub_art.hpp"

#include <map>
#include <string>

#include "engine/math/color.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_generator.hpp"

namespace game {
namespace {

using engine::Color;
using G = engine::SpriteGenerator;

constexpr Color kInk{0.11f, 0.11f, 0.15f, 1.0f};
constexpr float kOutline = 6.0f;

// The sprite's rectangle starts at the canvas corner, so w and h must match the size given to the
// generator.
std::shared_ptr<engine::Sprite> Make(const G& g, const std::string& name, int w, int h,
                                     engine::SpriteBorder border = {}) {
    return engine::Sprite::create(g.texture(name), engine::PixelRect{0, 0, w, h}, {0.5f, 0.5f},
                                  100.0f, border, name);
}

std::shared_ptr<engine::Sprite> Tile(const std::string& name, Color face, Color band) {
    G g(96, 96);
    g.paint(G::box({48, 48}, {46, 46}, 22), face, kInk, kOutline);
    // A lighter band across the top: the tiles read as painted card.
    g.paint(G::box({48, 70}, {34, 8}, 8), band);
    // Borders of 32 on a 96 pixel tile leave a 32 pixel middle to stretch, and the corner rounding
    // of 22 stays inside them.
    return Make(g, name, 96, 96, {32, 32, 32, 32});
}

std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> PaintAll() {
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> out;
    out["map_won"] = Tile("map_won", {0.30f, 0.58f, 0.33f, 1}, {0.56f, 0.76f, 0.60f, 1});
    out["map_next"] = Tile("map_next", {0.96f, 0.62f, 0.20f, 1}, {1.0f, 0.80f, 0.45f, 1});
    out["map_locked"] = Tile("map_locked", {0.35f, 0.37f, 0.45f, 1}, {0.45f, 0.47f, 0.55f, 1});
    {
        G g(128, 128);
        // A pointing hand: finger up, three folded fingers and a thumb.
        auto finger = G::box({58, 88}, {11, 32}, 10);
        auto palm = G::box({66, 42}, {30, 28}, 14);
        auto thumb = G::segment({38, 52}, {22, 72}, 9);
        // The parts are joined before painting, so the ink outline runs round the whole hand and
        // not across the joints.
        g.paint(G::unite(G::unite(finger, palm), thumb), Color::white(), kInk, kOutline);
        out["hand"] = Make(g, "hand", 128, 128);
    }
    {
        G g(128, 128);
        g.paint(G::polygon(G::star({64, 64}, 62, 14, 8)), Color::white());
        out["spark"] = Make(g, "spark", 128, 128);
    }
    {
        G g(256, 96);
        g.paint(G::polygon({{8, 10}, {248, 10}, {228, 48}, {248, 86}, {8, 86}, {28, 48}}),
                {0.86f, 0.33f, 0.31f, 1}, kInk, kOutline);
        out["badge"] = Make(g, "badge", 256, 96);
    }
    {
        G g(128, 128);
        // White, so that a colour set on the image becomes the arrow's own; the map tints both
        // arrows this way.
        g.paint(G::polygon({{24, 64}, {92, 10}, {92, 118}}), Color::white(), kInk, kOutline);
        out["arrow_left"] = Make(g, "arrow_left", 128, 128);
        G r(128, 128);
        // The left arrow mirrored by x = 128 - x: 24 becomes 104 and 92 becomes 36.
        r.paint(G::polygon({{104, 64}, {36, 10}, {36, 118}}), Color::white(), kInk, kOutline);
        out["arrow_right"] = Make(r, "arrow_right", 128, 128);
    }
    return out;
}

}  // namespace

std::shared_ptr<engine::Sprite> HubArt::Get(std::string_view name) {
    static const auto sprites = PaintAll();
    const auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second;
}

}  // namespace game
