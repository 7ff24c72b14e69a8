/*
 * Turns a sprite, its transform and a draw mode into textured quads in a DrawList. draw resolves
 * the sprite, works out a Frame, chooses the texture and begins the batch, then calls emit once
 * for Simple, nine times for Sliced or once per tile for Tiled. emit applies the flips and maps
 * fractions of the sprite to texture coordinates. The sprite name can change without a setter, so
 * the methods here get the sprite through sprite(), which looks it up again when the name differs
 * from the one last resolved.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/render/sprites.hpp"

namespace engine {

// A sprite placed in the world: origin and the two scaled axes, plus what the texture needs.
struct SpriteRenderer::Frame {
    Vector3 origin;
    // World vectors for one local unit along x and y, rotation and scale included, so a corner is
    // origin + ax * x + ay * y.
    Vector3 ax;
    Vector3 ay;
    const Sprite* sprite;
    Color32 color;
};

// The "sprite" field binds to the name, not to the sprite itself. The drawMode labels stand in the
// order of the DrawMode enumerators; keep the two in step.
void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::spriteName_, "a generated sprite or a PNG under content/")
        .field("color", &SpriteRenderer::color_)
        .field("flipX", &SpriteRenderer::flipX_)
        .field("flipY", &SpriteRenderer::flipY_)
        .enumField("drawMode", &SpriteRenderer::drawMode_, {"Simple", "Sliced", "Tiled"})
        .field("size", &SpriteRenderer::size_, "drawn size for Sliced and Tiled");
}

const std::shared_ptr<Sprite>& SpriteRenderer::sprite() const {
    // Content sets the name field directly; resolve it when it changed.
    if (resolvedName_ != spriteName_) {
        // Remembered even when the lookup gives null, so a name is not looked up again on each
        // call.
        resolvedName_ = spriteName_;
        sprite_ = spriteName_.empty() ? nullptr : Sprites::get(spriteName_);
    }
    return sprite_;
}

void SpriteRenderer::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    spriteName_ = sprite_ ? sprite_->name() : std::string();
    // Marks the name as resolved, or the next sprite() call would replace the given sprite with
    // whatever Sprites finds under that name.
    resolvedName_ = spriteName_;
}

// Only stores the name; the lookup waits for the next call to sprite().
void SpriteRenderer::setSpriteName(std::string name) {
    spriteName_ = std::move(name);
}

Vector2 SpriteRenderer::size() const {
    if (drawMode_ == DrawMode::Simple) {
        const auto& s = sprite();
        return s ? s->size() : Vector2{};
    }
    return size_;
}

Bounds SpriteRenderer::worldBounds() const {
    const auto& s = sprite();
    const Transform& t = transform();
    // Without a sprite the bounds shrink to a point at the transform's position.
    if (!s)
        return Bounds(t.position(), Vector3::zero());
    Vector2 sz = size();
    Vector2 pv = s->pivot();
    // Takes in all four corners, since under rotation any of them can be the outermost. A 2 x 1
    // sprite with a centred pivot has them at x = -1 and 1, y = -0.5 and 0.5.
    Bounds b(t.transformPoint({-pv.x * sz.x, -pv.y * sz.y, 0}), Vector3::zero());
    b.encapsulate(t.transformPoint({(1 - pv.x) * sz.x, -pv.y * sz.y, 0}));
    b.encapsulate(t.transformPoint({(1 - pv.x) * sz.x, (1 - pv.y) * sz.y, 0}));
    b.encapsulate(t.transformPoint({-pv.x * sz.x, (1 - pv.y) * sz.y, 0}));
    return b;
}

void SpriteRenderer::emit(DrawList& list, const Frame& f, float x0, float y0, float x1, float y1,
                          float fu0, float fv0, float fu1, float fv1) const {
    // Drops pieces with no area, such as the Sliced column of a border that is 0 wide.
    if (x1 - x0 <= 0.0f || y1 - y0 <= 0.0f)
        return;
    const Sprite& s = *f.sprite;
    // Fractions of the sprite rectangle (fv from its bottom) to texture coordinates.
    auto u = [&](float fu) {
        // Mirrors the texture coordinate rather than the corners, so the pivot and worldBounds
        // stay the same when flipped.
        if (flipX_)
            fu = 1.0f - fu;
        return s.u0() + (s.u1() - s.u0()) * fu;
    };
    auto v = [&](float fv) {
        if (flipY_)
            fv = 1.0f - fv;
        // Textures are stored top row first, so fv = 0, the bottom, maps to v1.
        return s.v1() + (s.v0() - s.v1()) * fv;
    };
    auto at = [&](float x, float y) {
        Vector3 p = f.origin + f.ax * x + f.ay * y;
        return Vector2{p.x, p.y};
    };
    std::uint32_t a = list.vertex(at(x0, y0), f.color, {u(fu0), v(fv0)});
    std::uint32_t b = list.vertex(at(x1, y0), f.color, {u(fu1), v(fv0)});
    std::uint32_t c = list.vertex(at(x1, y1), f.color, {u(fu1), v(fv1)});
    std::uint32_t d = list.vertex(at(x0, y1), f.color, {u(fu0), v(fv1)});
    list.quad(a, b, c, d);
}

void SpriteRenderer::draw(DrawList& list) {
    const auto& sp = sprite();
    if (!sp || color_.a <= 0.0f)
        return;
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Quaternion rot = t.rotation();
    Frame f{t.position(), rot * Vector3{scale.x, 0, 0}, rot * Vector3{0, scale.y, 0}, sp.get(),
            Color32::from(color_)};
    // Texels of the sprite under one target pixel: far-away or small sprites draw from a
    // smaller copy so their edges stay smooth.
    float shown = std::max(std::fabs(scale.x), std::fabs(scale.y)) / sp->pixelsPerUnit();
    // `shown` is the world size of one texel along the larger axis. At scale 1 and 100 pixels per
    // unit it is 0.01, so a pixelSize of 0.02 gives 2 texels per pixel. A zero scale takes 1 to
    // avoid the division.
    float texelsPerPixel = shown > 0 ? list.pixelSize() / shown : 1.0f;
    const Texture* tex = sp->texture()->levelFor(texelsPerPixel);
    // The level is chosen first because the material derives its texture from it.
    if (material_)
        tex = material_->drawTexture(tex);
    list.begin(tex, drawKey());

    Vector2 own = sp->size();
    Vector2 sz = size();
    Vector2 pv = sp->pivot();
    // The bottom-left corner relative to the pivot, which itself lands on the frame's origin.
    float left = -pv.x * sz.x, bottom = -pv.y * sz.y;
    switch (drawMode_) {
        case DrawMode::Simple:
            emit(list, f, left, bottom, left + own.x, bottom + own.y, 0, 0, 1, 1);
            break;
        case DrawMode::Sliced: {
            SpriteBorder bd = sp->border();
            float ppu = sp->pixelsPerUnit();
            float bl = bd.left / ppu, br = bd.right / ppu, bb = bd.bottom / ppu, bt = bd.top / ppu;
            // Too small for both borders: shrink them alike so they meet in the middle.
            float sx = (bl + br) > sz.x && bl + br > 0 ? sz.x / (bl + br) : 1.0f;
            float sy = (bb + bt) > sz.y && bb + bt > 0 ? sz.y / (bb + bt) : 1.0f;
            // Cut lines in local units. Borders of 20 pixels each at 100 per unit need 0.4; in a
            // size of 0.3 the factor is 0.75, so each shrinks to 0.15 and the middle has no width.
            float xs[4] = {0, bl * sx, sz.x - br * sx, sz.x};
            float ys[4] = {0, bb * sy, sz.y - bt * sy, sz.y};
            // These fractions use the unshrunk border, so a squeezed border still shows all of its
            // pixels.
            float us[4] = {0, bd.left / sp->rect().width, 1 - bd.right / sp->rect().width, 1};
            float vs[4] = {0, bd.bottom / sp->rect().height, 1 - bd.top / sp->rect().height, 1};
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    emit(list, f, left + xs[i], bottom + ys[j], left + xs[i + 1],
                         bottom + ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
                }
            }
            break;
        }
        case DrawMode::Tiled: {
            // A sprite without width or height would never advance the loops below.
            if (own.x <= 0 || own.y <= 0)
                break;
            // The small tolerance stops rounding in the running sum from adding a sliver of a tile
            // at the end.
            for (float y = 0; y < sz.y - 1e-5f; y += own.y) {
                float h = std::min(own.y, sz.y - y);
                for (float x = 0; x < sz.x - 1e-5f; x += own.x) {
                    // The last tile is cut, not squeezed: a width of 2.5 with tiles of 1 ends in a
                    // piece 0.5 wide that uses half of the picture.
                    float w = std::min(own.x, sz.x - x);
                    emit(list, f, left + x, bottom + y, left + x + w, bottom + y + h, 0, 0,
                         w / own.x, h / own.y);
                }
            }
            break;
        }
    }
}

}  // namespace engine
