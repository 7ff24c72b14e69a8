/*
 * Builds a flat strip of quads through the line's points. draw() takes the points in world space,
 * drops repeats, and turns the rest into knots carrying a sideways offset, width, colour and
 * distance along the line. From those knots it emits either a plain strip with faded edges or a
 * textured one cut at every texture repeat. Only x and y shape the strip; depth comes from the
 * draw key.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/math/mathf.hpp"
#include "engine/render/sprites.hpp"

namespace engine {
namespace {

// One point of the strip: its centre, the unit offset to its left edge, width, colour and
// distance along the line.
struct Knot {
    Vector2 at;
    // Unit length at the two ends; the mitre makes it up to 4 times longer at inner knots.
    Vector2 side;
    float width;
    Color color;
    float along;
};

// A quarter turn counterclockwise, which is the left side when looking along d.
Vector2 perp(Vector2 d) {
    return {-d.y, d.x};
}

}  // namespace

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::points_)
        .field("useWorldSpace", &LineRenderer::worldSpace_)
        .field("loop", &LineRenderer::loop_)
        .field("startWidth", &LineRenderer::startWidth_)
        .field("endWidth", &LineRenderer::endWidth_)
        .field("startColor", &LineRenderer::startColor_)
        .field("endColor", &LineRenderer::endColor_);
}

// A negative count empties the line.
void LineRenderer::setPositionCount(int n) {
    points_.resize(static_cast<std::size_t>(std::max(0, n)));
}

// An index out of range gives a default Vector3 here and is ignored by setPosition().
Vector3 LineRenderer::getPosition(int i) const {
    if (i < 0 || i >= positionCount())
        return {};
    return points_[static_cast<std::size_t>(i)];
}

void LineRenderer::setPosition(int i, Vector3 p) {
    if (i >= 0 && i < positionCount())
        points_[static_cast<std::size_t>(i)] = p;
}

std::vector<Vector3> LineRenderer::worldPositions() const {
    if (worldSpace_)
        return points_;
    std::vector<Vector3> out;
    out.reserve(points_.size());
    const Transform& t = transform();
    for (Vector3 p : points_)
        out.push_back(t.transformPoint(p));
    return out;
}

Bounds LineRenderer::worldBounds() const {
    std::vector<Vector3> w = worldPositions();
    if (w.empty())
        return Bounds(transform().position(), Vector3::zero());
    // Starts from the first point, so the box does not stretch to the world origin.
    Bounds b(w[0], Vector3::zero());
    for (Vector3 p : w)
        b.encapsulate(p);
    // Extents are half sizes, so half the larger width widens the box by that much on each side.
    float pad = std::max(startWidth_, endWidth_) * 0.5f;
    b.extents += Vector3{pad, pad, 0};
    return b;
}

void LineRenderer::draw(DrawList& list) {
    std::vector<Vector3> w = worldPositions();
    // Closes the line by repeating its first point; two points are left open, since closing them
    // would only retrace the same segment.
    if (loop_ && w.size() > 2)
        w.push_back(w.front());
    if (w.size() < 2)
        return;
    // Drop repeated points: they have no direction.
    std::vector<Vector2> pts;
    // Each point is compared with the last one kept, and those within 1e-6 in x and y are dropped.
    // Points that differ only in z therefore collapse into one, as does the closing point when the
    // line already ended where it began.
    for (Vector3 p : w) {
        if (pts.empty() || (pts.back() - p.xy()).sqrMagnitude() > 1e-12f)
            pts.push_back(p.xy());
    }
    if (pts.size() < 2)
        return;
    float total = 0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        total += Vector2::distance(pts[i - 1], pts[i]);

    std::vector<Knot> knots(pts.size());
    float along = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (i > 0)
            along += Vector2::distance(pts[i - 1], pts[i]);
        // Blending follows distance, not point number: with segments of length 3 and 1 the middle
        // knot has f = 0.75, so widths 0.1 to 0.5 give 0.4 there.
        float f = total > 0 ? along / total : 0.0f;
        Vector2 dIn = i > 0 ? (pts[i] - pts[i - 1]).normalized() : Vector2{};
        Vector2 dOut = i + 1 < pts.size() ? (pts[i + 1] - pts[i]).normalized() : Vector2{};
        Vector2 side;
        if (i == 0) {
            side = perp(dOut);
        } else if (i + 1 == pts.size()) {
            side = perp(dIn);
        } else {
            // Mitre, limited so sharp turns do not spike.
            Vector2 m = perp((dIn + dOut).normalized());
            // c is the cosine of half the turn, and dividing by it keeps the strip's width through
            // the corner. A right-angle turn has c = 0.707 and a side of 1.414; the 0.25 floor
            // takes over at turns beyond about 151 degrees.
            float c = Vector2::dot(m, perp(dIn));
            side = m * (1.0f / std::max(c, 0.25f));
        }
        knots[i] = {pts[i], side, mathf::lerp(startWidth_, endWidth_, f),
                    Color::lerp(startColor_, endColor_, f), along};
    }

    const std::shared_ptr<Texture> tex = material_ ? material_->texture() : nullptr;
    if (!tex) {
        // Plain: a solid core and a one-pixel fringe on each side.
        list.begin(Sprites::plainTexture(), drawKey());
        Vector2 uv = Sprites::plainUv();
        float px = list.pixelSize();
        std::uint32_t prev[4] = {};
        for (std::size_t i = 0; i < knots.size(); ++i) {
            const Knot& k = knots[i];
            // The fringe keeps the core's colour and drops only alpha, so the edge fades without
            // darkening.
            Color32 c = Color32::from(k.color), clear = Color32::from(k.color.withAlpha(0));
            float h = k.width * 0.5f;
            // Left to right: clear, solid, solid, clear. Joining them to the previous knot's four
            // gives three quads per segment: fringe, core, fringe. The saved indices stay valid
            // because the whole loop adds to one run.
            std::uint32_t cur[4] = {
                list.vertex(k.at + k.side * (h + px), clear, uv),
                list.vertex(k.at + k.side * h, c, uv),
                list.vertex(k.at - k.side * h, c, uv),
                list.vertex(k.at - k.side * (h + px), clear, uv),
            };
            if (i > 0) {
                for (int s = 0; s < 3; ++s)
                    list.quad(prev[s], cur[s], cur[s + 1], prev[s + 1]);
            }
            std::copy(cur, cur + 4, prev);
        }
        return;
    }

    // Textured: u runs along the line, v across it. Devices do not wrap texture coordinates,
    // so every piece is cut where the repeated texture starts over.
    const Texture* drawTex = material_->drawTexture(tex.get());
    list.begin(drawTex, drawKey());
    Vector2 scale = material_->textureScale();
    Vector2 offset = material_->textureOffset();
    // Length of line covered by one repeat: width 0.5 with scale 2 gives 0.25 units. The lower
    // limits keep zero widths or scales from causing a division by zero.
    float repeatLen = std::max(1e-4f, std::max(startWidth_, endWidth_)) / std::max(1e-4f, scale.x);
    Color tint = material_->color();
    auto tinted = [&](Color c) {
        return Color32::from({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    };
    // v cut: [f, 1] then [0, f] across the width, f being the fractional v offset.
    float fv = offset.y - std::floor(offset.y);
    struct Band {
        float from, to, v0, v1;
    };
    std::vector<Band> bands;
    // A tiny offset counts as none, which avoids a sliver of a second band. An offset of 0.25
    // gives the first 0.75 of the width v 0.25 to 1, and the rest v 0 to 0.25.
    if (fv < 1e-5f) {
        bands.push_back({0, 1, 0, 1});
    } else {
        bands.push_back({0, 1 - fv, fv, 1});
        bands.push_back({1 - fv, 1, 0, fv});
    }
    for (std::size_t i = 1; i < knots.size(); ++i) {
        const Knot& a = knots[i - 1];
        const Knot& b = knots[i];
        float ua = a.along / repeatLen + offset.x, ub = b.along / repeatLen + offset.x;
        float u = ua;
        // With ua = 0.6 and ub = 2.2 the pieces are 0.6 to 1, 1 to 2 and 2 to 2.2, and the first
        // spans t 0 to 0.25. The test also skips segments too short to divide by.
        while (u < ub - 1e-6f) {
            // The small bias moves a u that rounding left just under a whole number into the next
            // cell, instead of cutting a sliver there.
            float cell = std::floor(u + 1e-6f);
            float next = std::min(ub, cell + 1.0f);
            float t0 = (u - ua) / (ub - ua), t1 = (next - ua) / (ub - ua);
            float su0 = u - cell, su1 = next - cell;
            for (const Band& band : bands) {
                // across is 0 at the left edge and 1 at the right. Offset and width are
                // interpolated between the knots, so neighbouring pieces meet along the same cut.
                auto edge = [&](float t, float across) {
                    Vector2 at = a.at + (b.at - a.at) * t;
                    Vector2 side = a.side + (b.side - a.side) * t;
                    float wd = mathf::lerp(a.width, b.width, t);
                    return at + side * (wd * (0.5f - across));
                };
                Color32 ca = tinted(Color::lerp(a.color, b.color, t0));
                Color32 cb = tinted(Color::lerp(a.color, b.color, t1));
                // Pieces do not share vertices, since the same place needs u = 1 in one piece and
                // u = 0 in the next.
                std::uint32_t p0 = list.vertex(edge(t0, band.from), ca, {su0, band.v0});
                std::uint32_t p1 = list.vertex(edge(t1, band.from), cb, {su1, band.v0});
                std::uint32_t p2 = list.vertex(edge(t1, band.to), cb, {su1, band.v1});
                std::uint32_t p3 = list.vertex(edge(t0, band.to), ca, {su0, band.v1});
                list.quad(p0, p1, p2, p3);
            }
            u = next;
        }
    }
}

}  // namespace engine
