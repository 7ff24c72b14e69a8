/*
 * Draws a set of tiles as textured quads each frame, picking animation frames by the game clock
 * and moving and repeating the whole set for parallax. setTiles stores the tiles grouped by
 * texture and measures their joint extent. placement combines that extent with the main camera
 * into a shift and a range of copies, which both draw and worldBounds use, so the reported bounds
 * follow the copies drawn. Nothing is drawn until setTiles has supplied tiles.
 */
#include "engine/tilemap/tile_layer_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites.hpp"
#include "engine/tilemap/parallax_background.hpp"

namespace engine {
namespace {

// A repeating layer of tiny tiles must not cost more than this many copies a frame.
constexpr int kMaxCopies = 4096;

// The picture corner shown at display corner (s, t), s right and t down, each 0 or 1. Tiled
// flips diagonally first, then horizontally, then vertically; undoing them runs backwards.
Vector2 cornerUv(const TileLayerRenderer::Tile& tile, Vector2 uv0, Vector2 uv1, float s, float t) {
    // With the horizontal and diagonal flags set, display corner (0, 0) becomes (1, 0) and then
    // (0, 1): the picture's bottom-left shows at the top-left, a quarter turn clockwise. Swapping
    // first would give the opposite turn.
    if (tile.flipVertical)
        t = 1.0f - t;
    if (tile.flipHorizontal)
        s = 1.0f - s;
    if (tile.flipDiagonal)
        std::swap(s, t);
    return {uv0.x + (uv1.x - uv0.x) * s, uv0.y + (uv1.y - uv0.y) * t};
}

// Rotated or scaled objects (tile objects) go through the whole transform; layers only move.
bool movesOnly(const Transform& t) {
    // w is the cosine of half the turn, and 1 and -1 both stand for no rotation, hence the outer
    // abs.
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    return std::abs(std::abs(q.w) - 1.0f) < 1e-6f && s.x == 1.0f && s.y == 1.0f;
}

}  // namespace

// Needs at least one frame. With frames of 100 and 200 ms, 350 ms wraps to 50 and gives the first
// frame; 250 ms is past the first, leaves 150 and gives the second.
const TileLayerRenderer::Frame& TileLayerRenderer::Animation::frameAt(double ms) const {
    double total = 0.0;
    for (const Frame& f : frames)
        total += f.durationMs;
    if (total <= 0.0)
        return frames.front();
    double into = std::fmod(std::max(ms, 0.0), total);
    for (const Frame& f : frames) {
        if (into < f.durationMs)
            return f;
        into -= f.durationMs;
    }
    return frames.back();
}

void TileLayerRenderer::setTiles(std::vector<std::shared_ptr<Texture>> textures,
                                 std::vector<Tile> tiles, std::vector<Animation> animations) {
    textures_ = std::move(textures);
    animations_ = std::move(animations);
    std::erase_if(animations_, [](const Animation& a) { return a.frames.empty(); });
    // Stable, so tiles sharing a texture keep the order they were given in, which decides what
    // covers what where they overlap.
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const Tile& a, const Tile& b) { return a.texture < b.texture; });
    tiles_ = std::move(tiles);
    for (Tile& t : tiles_) {
        if (t.animation != kNoAnimation && t.animation >= animations_.size())
            t.animation = kNoAnimation;
    }
    // The extent is also the repeat distance in placement(). Without tiles it is zero in size,
    // which switches repeating off.
    min_ = max_ = {};
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const Tile& t = tiles_[i];
        min_ = i == 0 ? t.min : Vector2{std::min(min_.x, t.min.x), std::min(min_.y, t.min.y)};
        max_ = i == 0 ? t.max : Vector2{std::max(max_.x, t.max.x), std::max(max_.y, t.max.y)};
    }
}

TileLayerRenderer::Placement TileLayerRenderer::placement() const {
    Placement p;
    const ParallaxBackground* parallax = gameObject()->getComponent<ParallaxBackground>();
    const Camera* camera = Camera::main();
    // The default placement is a single copy, number 0 on both axes.
    if (parallax == nullptr || camera == nullptr)
        return p;
    const WorldRect view = ParallaxBackground::view(camera);
    p.shift = parallax->shift(view.center());
    const Vector3 at = transform().position();
    const Vector2 lo = min_ + Vector2{at.x, at.y} + p.shift;
    const Vector2 hi = max_ + Vector2{at.x, at.y} + p.shift;
    p.step = max_ - min_;
    auto copies = [](bool repeat, float step, float low, float high, float viewLow, float viewHigh,
                     int& first, int& last) {
        // Leaves the range at 0 to 0. The negated test also catches a step that is not a number,
        // before it is divided by.
        if (!repeat || !(step > 0.0f))
            return;
        // Picks the copies that overlap the view. With step 10, tiles from 0 to 10 and a view from
        // 25 to 45, first is floor(1.5) + 1 = 2 and last is ceil(4.5) - 1 = 4, covering 20 to 50.
        first = static_cast<int>(std::floor((viewLow - high) / step)) + 1;
        last = static_cast<int>(std::ceil((viewHigh - low) / step)) - 1;
        last = std::clamp(last, first, first + kMaxCopies - 1);
    };
    copies(parallax->repeatX, p.step.x, lo.x, hi.x, view.min.x, view.max.x, p.firstX, p.lastX);
    copies(parallax->repeatY, p.step.y, lo.y, hi.y, view.min.y, view.max.y, p.firstY, p.lastY);
    // Each axis is capped already, so the product fits an int. 100 by 100 copies exceed 4096, so
    // the rows are cut to 4096 / 100 = 40.
    if ((p.lastX - p.firstX + 1) * (p.lastY - p.firstY + 1) > kMaxCopies)
        p.lastY = p.firstY + std::max(0, kMaxCopies / (p.lastX - p.firstX + 1) - 1);
    return p;
}

Bounds TileLayerRenderer::worldBounds() const {
    const Transform& t = transform();
    const Placement p = placement();
    const Vector2 far{p.step.x * static_cast<float>(p.lastX),
                      p.step.y * static_cast<float>(p.lastY)};
    const Vector2 near{p.step.x * static_cast<float>(p.firstX),
                       p.step.y * static_cast<float>(p.firstY)};
    const Vector2 corners[] = {
        {min_.x, min_.y}, {max_.x, min_.y}, {max_.x, max_.y}, {min_.x, max_.y}};
    Bounds b;
    bool first = true;
    for (Vector2 c : corners) {
        const Vector3 w = t.transformPoint(Vector3(c));
        // The first and last copies are the extremes on both axes, so those between them add
        // nothing to the box.
        for (Vector2 copy : {near, far}) {
            const Vector3 at{w.x + p.shift.x + copy.x, w.y + p.shift.y + copy.y, w.z};
            // Starting from a real point keeps the world origin out of the box.
            if (first)
                b = Bounds(at, Vector3::zero());
            else
                b.encapsulate(at);
            first = false;
        }
    }
    return b;
}

void TileLayerRenderer::draw(DrawList& list) {
    if (tiles_.empty())
        return;
    const Transform& t = transform();
    const bool plainMove = movesOnly(t);
    const Vector3 at = t.position();
    const Placement p = placement();
    const DrawKey key = drawKey();
    const Vector2 plainUv = Sprites::plainUv();
    const double ms = Time::time() * 1000.0;
    // Neighbouring tiles overlap by a device pixel: rasterisers that round shared edges apart
    // would otherwise let the background through in thin lines.
    const float bleed = list.pixelSize() * 0.5f;
    for (int cy = p.firstY; cy <= p.lastY; ++cy) {
        for (int cx = p.firstX; cx <= p.lastX; ++cx) {
            const Vector2 copy = p.shift + Vector2{p.step.x * static_cast<float>(cx),
                                                   p.step.y * static_cast<float>(cy)};
            auto place = [&](Vector2 local) {
                if (plainMove)
                    return Vector2{local.x + at.x, local.y + at.y} + copy;
                const Vector3 w = t.transformPoint(Vector3(local));
                return Vector2{w.x, w.y} + copy;
            };
            // No slot has this number, so the first tile of each copy begins a run.
            std::uint32_t open = ~0u;
            for (const Tile& tile : tiles_) {
                Vector2 uv0 = tile.uv0;
                Vector2 uv1 = tile.uv1;
                std::uint32_t slot = tile.texture;
                // A frame replaces the picture area and the texture; the tile's flips and colour
                // still apply. Its texture may differ from the one tiles_ is grouped by, so the
                // run check below uses the slot actually drawn.
                if (tile.animation != kNoAnimation) {
                    const Frame& f = animations_[tile.animation].frameAt(ms);
                    uv0 = f.uv0;
                    uv1 = f.uv1;
                    slot = f.texture;
                }
                const Texture* texture = textures_[slot].get();
                const bool plain = texture == nullptr;
                if (slot != open) {
                    list.begin(plain ? Sprites::plainTexture() : texture, key);
                    open = slot;
                }
                const Vector2 lo = tile.min - Vector2{bleed, bleed};
                const Vector2 hi = tile.max + Vector2{bleed, bleed};
                const auto uv = [&](float s, float v) {
                    return plain ? plainUv : cornerUv(tile, uv0, uv1, s, v);
                };
                // Clockwise from the top-left corner. World y points up while v runs down the
                // picture, so hi.y goes with v = 0.
                const std::uint32_t a = list.vertex(place({lo.x, hi.y}), tile.color, uv(0, 0));
                const std::uint32_t b = list.vertex(place({hi.x, hi.y}), tile.color, uv(1, 0));
                const std::uint32_t c = list.vertex(place({hi.x, lo.y}), tile.color, uv(1, 1));
                const std::uint32_t d = list.vertex(place({lo.x, lo.y}), tile.color, uv(0, 1));
                list.quad(a, b, c, d);
            }
        }
    }
}

}  // namespace engine
