/*
 * Fills a simple polygon by cutting it into triangles and adding a soft fringe along its outline.
 * The triangles are indices into the local points, so they are kept until the outline changes,
 * while moving the object only transforms the points again.
 */
#include "engine/render/polygon_renderer.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/sprites.hpp"

namespace engine {
namespace {

// Twice the signed area of abc, positive when c lies to the left of a to b with y up: (0,0),
// (1,0), (0,1) gives 1.
float cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Shoelace sum, positive for counter-clockwise outlines. Starting j at the last point includes the
// closing edge.
float signedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a * 0.5f;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside.
bool inTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

void PolygonRenderer::describe(TypeBuilder<PolygonRenderer>& t) {
    t.field("points", &PolygonRenderer::points_, "local outline")
        .field("color", &PolygonRenderer::color_);
}

std::vector<std::uint32_t> PolygonRenderer::triangulate(const std::vector<Vector2>& pts) {
    std::vector<std::uint32_t> out;
    if (pts.size() < 3)
        return out;
    std::vector<std::uint32_t> idx(pts.size());
    for (std::uint32_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    // The ear test expects counter-clockwise order, so a clockwise outline is walked backwards;
    // the indices still refer to pts as given.
    if (signedArea(pts) < 0)
        std::reverse(idx.begin(), idx.end());
    // Bounds the loop for outlines where no ear can be found, such as points all on one line.
    std::size_t guard = idx.size() * idx.size();
    std::size_t i = 0;
    while (idx.size() > 3 && guard-- > 0) {
        std::size_t n = idx.size();
        std::uint32_t a = idx[(i + n - 1) % n], b = idx[i % n], c = idx[(i + 1) % n];
        bool ear = cross(pts[a], pts[b], pts[c]) > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            std::uint32_t q = idx[k];
            if (q != a && q != b && q != c && inTriangle(pts[q], pts[a], pts[b], pts[c]))
                ear = false;
        }
        if (ear) {
            out.insert(out.end(), {a, b, c});
            // i stays put, so it now names the corner after the removed one. A convex square 0, 1,
            // 2, 3 yields 3, 0, 1 first and leaves 1, 2, 3 for the final triangle.
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i % n));
        } else {
            ++i;
        }
    }
    if (idx.size() == 3)
        out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

Bounds PolygonRenderer::worldBounds() const {
    const Transform& t = transform();
    if (points_.empty())
        return Bounds(t.position(), Vector3::zero());
    Bounds b(t.transformPoint(points_[0]), Vector3::zero());
    for (Vector2 p : points_)
        b.encapsulate(t.transformPoint(p));
    return b;
}

void PolygonRenderer::draw(DrawList& list) {
    if (points_.size() < 3 || color_.a <= 0.0f)
        return;
    if (cachedFor_ != points_) {
        cachedFor_ = points_;
        triangles_ = triangulate(points_);
    }
    const Transform& t = transform();
    std::vector<Vector2> world(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        Vector3 w = t.transformPoint(points_[i]);
        world[i] = {w.x, w.y};
    }
    list.begin(Sprites::plainTexture(), drawKey());
    Vector2 uv = Sprites::plainUv();
    Color32 solid = Color32::from(color_);
    // Same colour with zero alpha, so the fringe fades out without shifting hue.
    Color32 clear = Color32::from(color_.withAlpha(0));
    std::uint32_t base = list.vertex(world[0], solid, uv);
    for (std::size_t i = 1; i < world.size(); ++i)
        list.vertex(world[i], solid, uv);
    for (std::size_t k = 0; k + 2 < triangles_.size(); k += 3)
        list.triangle(base + triangles_[k], base + triangles_[k + 1], base + triangles_[k + 2]);

    // A one-pixel fringe outside each edge fading to clear smooths the edge at any zoom.
    float outward = signedArea(world) >= 0 ? 1.0f : -1.0f;
    float px = list.pixelSize();
    std::size_t n = world.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 a = world[i], b = world[(i + 1) % n];
        Vector2 d = (b - a).normalized();
        // This is the right-hand side of the edge, which is outside for counter-clockwise
        // outlines: direction (1, 0) gives (0, -1). outward flips it otherwise, and is measured on
        // the world points because a mirroring transform reverses the winding.
        Vector2 normal = Vector2{d.y, -d.x} * (outward * px);
        std::uint32_t ia = base + static_cast<std::uint32_t>(i);
        std::uint32_t ib = base + static_cast<std::uint32_t>((i + 1) % n);
        std::uint32_t oa = list.vertex(a + normal, clear, uv);
        std::uint32_t ob = list.vertex(b + normal, clear, uv);
        list.quad(ia, ib, ob, oa);
    }
}

}  // namespace engine
