/*
 * Turns a sprite or a plain colour into quads and triangles in the rectangle's local units.
 * populate picks one of the four drawing modes, and each of them takes its sprite from shown(), so
 * an override replaces the named sprite everywhere, sizes included. Sprite names are resolved
 * lazily: setters and described fields only store the name, and sprite() looks it up when it is
 * next needed. Local y runs up while v0 is the top of the picture, so texture coordinates are
 * flipped vertically on the way into the mesh.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/math/mathf.hpp"
#include "engine/render/sprites.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

// Texture coordinates of a sprite: u0..u1 left to right, v0 (top) .. v1 (bottom).
struct Uv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Height 0 gives v1 and height 1 gives v0: with v0 = 0.25 and v1 = 0.5, fy = 0 yields 0.5.
    Vector2 at(float fx, float fy) const {  // fx, fy in 0..1 from the bottom-left
        return {u0 + (u1 - u0) * fx, v1 + (v0 - v1) * fy};
    }
};

}  // namespace

void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::spriteName_, "a name Sprites knows")
        .enumField("type", &Image::type_, {"Simple", "Sliced", "Tiled", "Filled"})
        .enumField("fillMethod", &Image::fillMethod_, {"Horizontal", "Vertical", "Radial360"})
        .field("fillOrigin", &Image::fillOrigin_)
        .field("fillAmount", &Image::fillAmount_, "0..1")
        .field("fillClockwise", &Image::fillClockwise_)
        .field("preserveAspect", &Image::preserveAspect_)
        .field("fillCenter", &Image::fillCenter_, "sliced: draw the middle")
        .field("pixelsPerUnitMultiplier", &Image::ppuMultiplier_);
}

// Looks the name up only when it differs from the last one resolved. resolvedName_ is set before
// the lookup, so a name that yields null isn't looked up again on every draw. The cache members
// are mutable because drawing and measuring reach this through const methods.
const std::shared_ptr<Sprite>& Image::sprite() const {
    if (resolvedName_ != spriteName_) {
        resolvedName_ = spriteName_;
        sprite_ = spriteName_.empty() ? nullptr : Sprites::get(spriteName_);
    }
    return sprite_;
}

// Both names are set alike so that sprite() returns this very object instead of replacing it with
// a lookup by name.
void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    spriteName_ = sprite_ ? sprite_->name() : std::string{};
    resolvedName_ = spriteName_;
}

void Image::setSpriteName(std::string name) {
    spriteName_ = std::move(name);
}

void Image::setFillAmount(float a) {
    fillAmount_ = std::clamp(a, 0.0f, 1.0f);
}

Vector2 Image::nativeSize() const {
    const auto& sp = shown();
    if (!sp)
        return {};
    return {static_cast<float>(sp->rect().width), static_cast<float>(sp->rect().height)};
}

void Image::setNativeSize() {
    Vector2 n = nativeSize();
    // Without a sprite the size is zero and the rectangle keeps its own.
    if (n.x > 0 && n.y > 0)
        rectTransform().setSize(n / ppuMultiplier_);
}

// Fits the sprite's aspect inside r and centres it. A 100 x 50 sprite in 300 x 100 is limited by
// height: w = 100 * 2 = 200, with 50 left free on either side.
Rect Image::drawRect(const Rect& r) const {
    Vector2 n = nativeSize();
    if (!preserveAspect_ || n.x <= 0 || n.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    float aspect = n.x / n.y;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void Image::populate(UiMesh& mesh, const UiDrawContext&) {
    Rect r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0)
        return;
    // Sliced and tiled read the sprite directly, so without one they fall back to Simple. Filled
    // also works on a plain colour and stays.
    Type t = shown() ? type_ : (type_ == Type::Filled ? Type::Filled : Type::Simple);
    switch (t) {
        case Type::Simple:
            simple(mesh, drawRect(r));
            break;
        case Type::Sliced:
            sliced(mesh, r);
            break;
        case Type::Tiled:
            tiled(mesh, r);
            break;
        case Type::Filled:
            filled(mesh, drawRect(r));
            break;
    }
}

namespace {

// Plain colour goes untextured: a screen-sized quad sampling one texel is slow, and the
// software rasteriser used for headless pictures mishandles it.
const Texture* textureOf(const std::shared_ptr<Sprite>& sp) {
    return sp ? sp->texture() : nullptr;
}

Uv uvOf(const std::shared_ptr<Sprite>& sp) {
    if (!sp) {
        Vector2 p = Sprites::plainUv();
        // All four corners share one point, so uv.at gives the same texel for any fraction.
        return {p.x, p.y, p.x, p.y};
    }
    return {sp->u0(), sp->v0(), sp->u1(), sp->v1()};
}

}  // namespace

void Image::simple(UiMesh& mesh, const Rect& r) const {
    Uv uv = uvOf(shown());
    // Positions go from bottom-left to top-right, but texture coordinates from top-left to
    // bottom-right; the other modes pass {lo.x, hi.y} and {hi.x, lo.y} for the same reason.
    mesh.rect(textureOf(shown()), r.min(), r.max(), {uv.u0, uv.v0}, {uv.u1, uv.v1});
}

void Image::sliced(UiMesh& mesh, const Rect& r) const {
    const auto& sp = shown();
    SpriteBorder bd = sp->border();
    Vector2 n = nativeSize();
    float l = bd.left / ppuMultiplier_, rt = bd.right / ppuMultiplier_;
    float b = bd.bottom / ppuMultiplier_, tp = bd.top / ppuMultiplier_;
    // Too small for both borders: shrink them alike so they meet in the middle.
    if (l + rt > r.width && l + rt > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column has no width.
        float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + tp > r.height && b + tp > 0) {
        float k = r.height / (b + tp);
        b *= k;
        tp *= k;
    }
    Uv uv = uvOf(sp);
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - tp, r.yMax()};
    // Texture cuts use the unscaled border: 10 pixels of a 40 pixel sprite are 0.25 of it, even
    // when the multiplier or the shrinking draws them narrower.
    const float fx[4] = {0, bd.left / n.x, 1 - bd.right / n.x, 1};
    const float fy[4] = {0, bd.bottom / n.y, 1 - bd.top / n.y, 1};
    const Texture* tex = sp->texture();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_)
                continue;
            Vector2 lo = uv.at(fx[i], fy[j]), hi = uv.at(fx[i + 1], fy[j + 1]);
            mesh.rect(tex, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {lo.x, hi.y}, {hi.x, lo.y});
        }
    }
}

void Image::tiled(UiMesh& mesh, const Rect& r) const {
    const auto& sp = shown();
    Vector2 tile = nativeSize() / ppuMultiplier_;
    if (tile.x <= 0 || tile.y <= 0)
        return;
    // A runaway tile count (a huge rectangle, a tiny sprite) would stall the frame.
    constexpr int kMaxTiles = 4096;
    // Counted in doubles: a huge count must neither overflow nor wrap round to a small one.
    const double wide = std::ceil(static_cast<double>(r.width) / tile.x);
    const double high = std::ceil(static_cast<double>(r.height) / tile.y);
    // The negated test also lets NaN in, which the finite check then drops.
    if (!(wide * high <= kMaxTiles)) {
        if (!std::isfinite(wide * high))
            return;
        // Enlarging both tile sides by k divides the count by k squared: 128 x 128 tiles are 4
        // times the limit, so k = 2 and 64 x 64 remain.
        const auto k = static_cast<float>(std::sqrt(wide * high / kMaxTiles));
        tile = tile * k;
    }
    const int nx = std::min(mathf::ceilToInt(r.width / tile.x), kMaxTiles);
    const int ny = std::min(mathf::ceilToInt(r.height / tile.y), kMaxTiles);
    Uv uv = uvOf(sp);
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            float x0 = r.xMin() + i * tile.x, y0 = r.yMin() + j * tile.y;
            float x1 = std::min(x0 + tile.x, r.xMax()), y1 = std::min(y0 + tile.y, r.yMax());
            // A cut tile shows only the matching part of the sprite instead of squeezing it: in a
            // width of 250 with tiles of 100, the third is 50 wide and ends at fraction 0.5.
            Vector2 lo = uv.at(0, 0), hi = uv.at((x1 - x0) / tile.x, (y1 - y0) / tile.y);
            mesh.rect(sp->texture(), {x0, y0}, {x1, y1}, {lo.x, hi.y}, {hi.x, lo.y});
        }
    }
}

void Image::filled(UiMesh& mesh, const Rect& r) const {
    if (fillAmount_ <= 0.0f)
        return;
    if (fillMethod_ == FillMethod::Radial360) {
        radial(mesh, r);
        return;
    }
    Uv uv = uvOf(shown());
    // The same fractions cut both the rectangle and the texture, so the picture is uncovered, not
    // stretched. Horizontal from origin 1 with amount 0.25 draws 0.75 to 1. Any origin other than
    // 1 counts as 0.
    float f0x = 0, f1x = 1, f0y = 0, f1y = 1;
    if (fillMethod_ == FillMethod::Horizontal) {
        if (fillOrigin_ == 1)
            f0x = 1 - fillAmount_;
        else
            f1x = fillAmount_;
    } else {
        if (fillOrigin_ == 1)
            f0y = 1 - fillAmount_;
        else
            f1y = fillAmount_;
    }
    Vector2 lo = uv.at(f0x, f0y), hi = uv.at(f1x, f1y);
    mesh.rect(textureOf(shown()), {r.x + r.width * f0x, r.y + r.height * f0y},
              {r.x + r.width * f1x, r.y + r.height * f1y}, {lo.x, hi.y}, {hi.x, lo.y});
}

// Builds a triangle fan from the centre to points on the border. Angles are in radians,
// anticlockwise from the right, so origins 0 to 3 start at -90, 0, 90 and 180 degrees.
void Image::radial(UiMesh& mesh, const Rect& r) const {
    constexpr float kPi = std::numbers::pi_v<float>;
    const Vector2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float start = (-0.5f + 0.5f * static_cast<float>(std::clamp(fillOrigin_, 0, 3))) * kPi;
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    const float sweep = fillAmount_ * 2.0f * kPi;
    // The sector's outline: the start and end rays on the border and the corners in between.
    std::vector<float> rel{0.0f};
    for (Vector2 corner :
         {Vector2{hw, hh}, Vector2{-hw, hh}, Vector2{-hw, -hh}, Vector2{hw, -hh}}) {
        float a = std::atan2(corner.y, corner.x);
        // How far the fill turns from the start ray to reach this corner. Adding two full turns
        // keeps the value positive, since fmod keeps the sign of its input. From the top going
        // clockwise, the top-right corner of a square lies at 45 degrees.
        float d = std::fmod((a - start) * dir + 4.0f * kPi, 2.0f * kPi);
        // Corners on the start ray or at or past the end are dropped; they would add empty
        // triangles or overshoot the fill.
        if (d > 1e-6f && d < sweep)
            rel.push_back(d);
    }
    std::sort(rel.begin(), rel.end());
    // The kept corners are all below sweep, so appending it last keeps the list ascending.
    rel.push_back(sweep);
    Uv uv = uvOf(shown());
    auto uvAt = [&](Vector2 p) { return uv.at((p.x - r.x) / r.width, (p.y - r.y) / r.height); };
    UiMesh::Batch& b = mesh.begin(textureOf(shown()));
    // The batch may already hold vertices, so indices count from here.
    auto base = static_cast<std::uint32_t>(b.vertices.size());
    b.vertices.push_back({c, Color::white(), uvAt(c)});
    for (float d : rel) {
        float a = start + dir * d;
        Vector2 v{std::cos(a), std::sin(a)};
        // Distance along the ray to the nearer of the side and the top or bottom edge. With hw =
        // 50 and hh = 30 at 45 degrees that is min(70.7, 42.4), the point (30, 30) from the
        // centre. The large value rules out an edge the ray runs parallel to.
        float t = std::min(std::fabs(v.x) > 1e-6f ? hw / std::fabs(v.x) : 1e9f,
                           std::fabs(v.y) > 1e-6f ? hh / std::fabs(v.y) : 1e9f);
        Vector2 p = c + v * t;
        b.vertices.push_back({p, Color::white(), uvAt(p)});
    }
    auto count = static_cast<std::uint32_t>(rel.size());
    // Border points sit at base + 1 onwards, so n rays make n - 1 triangles: a quarter of a square
    // from the top has rays at 0, 45 and 90 degrees and two triangles.
    for (std::uint32_t k = 1; k < count; ++k) {
        b.indices.push_back(base);
        b.indices.push_back(base + k);
        b.indices.push_back(base + k + 1);
    }
}

}  // namespace engine
