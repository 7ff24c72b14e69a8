/*
 * Splits an outline into convex pieces with a bounded number of vertices. decompose() rejects bad
 * numbers, cleans the points, checks for crossings and area and makes the order counter-clockwise;
 * a concave outline is then cut into triangles, and neighbours are merged again while they stay
 * convex. Until the last step a piece is a list of indices into the cleaned points, so shared
 * edges can be matched exactly. A failure is returned as text in the result's error.
 */
#include "engine/physics/polygon_decomposer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <list>

namespace engine {
namespace {

float cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Turn at b on the way a -> b -> c: positive for a left turn.
float turn(Vector2 a, Vector2 b, Vector2 c) {
    return cross(b - a, c - b);
}

// Relative to the edge lengths, so that large and small outlines are judged alike.
bool straight(Vector2 a, Vector2 b, Vector2 c) {
    Vector2 e1 = b - a;
    Vector2 e2 = c - b;
    // The cross product is both lengths times the sine of the angle, so this limits the sine to
    // 1e-5. A zero-length edge counts as straight, and so does a spike that doubles back on
    // itself.
    return std::fabs(cross(e1, e2)) <= 1e-5f * e1.magnitude() * e2.magnitude();
}

bool segmentsTouch(Vector2 p1, Vector2 p2, Vector2 q1, Vector2 q2) {
    auto side = [](Vector2 a, Vector2 b, Vector2 c) {
        float v = cross(b - a, c - a);
        return v > 1e-9f ? 1 : (v < -1e-9f ? -1 : 0);
    };
    auto within = [](Vector2 a, Vector2 b, Vector2 c) {
        // A bounding box test is enough here, because c is already known to lie on the line
        // through a and b.
        return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) &&
               std::min(a.y, b.y) <= c.y && c.y <= std::max(a.y, b.y);
    };
    int d1 = side(q1, q2, p1), d2 = side(q1, q2, p2), d3 = side(p1, p2, q1), d4 = side(p1, p2, q2);
    // A true crossing has each segment's ends on opposite sides of the other. For (0,0)-(2,2) and
    // (0,2)-(2,0) the sides are -1, 1, 1, -1, so both products are negative. The return below adds
    // ends that rest on the other segment and overlaps along one line.
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    return (d1 == 0 && within(q1, q2, p1)) || (d2 == 0 && within(q1, q2, p2)) ||
           (d3 == 0 && within(p1, p2, q1)) || (d4 == 0 && within(p1, p2, q2));
}

// Inside or on the edges of the counter-clockwise triangle abc.
bool inTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return cross(b - a, p - a) >= -1e-9f && cross(c - b, p - b) >= -1e-9f &&
           cross(a - c, p - c) >= -1e-9f;
}

bool convex(const std::vector<int>& poly, const std::vector<Vector2>& pts) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 a = pts[static_cast<std::size_t>(poly[(i + n - 1) % n])];
        Vector2 b = pts[static_cast<std::size_t>(poly[i])];
        Vector2 c = pts[static_cast<std::size_t>(poly[(i + 1) % n])];
        // Allows a tiny right turn in proportion to the edges, so rounding does not make a nearly
        // straight corner count as concave.
        if (turn(a, b, c) < -1e-7f * (b - a).magnitude() * (c - b).magnitude())
            return false;
    }
    return true;
}

float pieceArea2(const std::vector<Vector2>& piece) {
    return PolygonDecomposer::signedArea2(piece);
}

// Ear clipping of a simple counter-clockwise polygon.
bool triangulate(const std::vector<Vector2>& pts, std::vector<std::vector<int>>& out) {
    std::vector<int> left(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i)
        left[i] = static_cast<int>(i);
    while (left.size() > 3) {
        const std::size_t n = left.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            int ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
            Vector2 a = pts[static_cast<std::size_t>(ia)];
            Vector2 b = pts[static_cast<std::size_t>(ib)];
            Vector2 c = pts[static_cast<std::size_t>(ic)];
            // Only a left turn can be an ear; a right turn points into the polygon.
            if (turn(a, b, c) <= 0.0f)
                continue;
            bool empty = true;
            for (int j : left) {
                if (j == ia || j == ib || j == ic)
                    continue;
                Vector2 p = pts[static_cast<std::size_t>(j)];
                // A vertex at the same position as a corner would count as inside and block the
                // ear.
                if (p == a || p == b || p == c)
                    continue;
                if (inTriangle(p, a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty)
                continue;
            out.push_back({ia, ib, ic});
            // Removing b shifts the indices after it, so the scan starts again. Each clip takes
            // one vertex: five points give two clipped triangles and the three that are left.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // No ear was found. out may already hold some triangles, so the caller must not use it
        // after a false result.
        if (!clipped)
            return false;
    }
    out.push_back(left);
    return true;
}

// Joins neighbouring pieces across their shared edge while the result stays convex and small.
void merge(std::vector<std::vector<int>>& polys, const std::vector<Vector2>& pts,
           std::size_t maxVertices) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < polys.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < polys.size() && !merged; ++j) {
                const auto& p = polys[i];
                const auto& q = polys[j];
                // The two ends of the shared edge are counted in both pieces, so two triangles
                // make 3 + 3 - 2 = 4 vertices.
                if (p.size() + q.size() - 2 > maxVertices)
                    continue;
                for (std::size_t a = 0; a < p.size() && !merged; ++a) {
                    int u = p[a], v = p[(a + 1) % p.size()];
                    for (std::size_t b = 0; b < q.size(); ++b) {
                        // Both pieces run counter-clockwise, so an edge that is u to v in p is v
                        // to u in q.
                        if (q[b] != v || q[(b + 1) % q.size()] != u)
                            continue;
                        // p from v round to u, then q's vertices strictly between u and v.
                        std::vector<int> joined;
                        // For p = [0, 1, 2] and q = [0, 2, 3] the shared edge has u = 2 and v = 0.
                        // p gives 0, 1, 2, q adds 3, and the result is [0, 1, 2, 3].
                        for (std::size_t k = 0; k < p.size(); ++k)
                            joined.push_back(p[(a + 1 + k) % p.size()]);
                        for (std::size_t k = 2; k < q.size(); ++k)
                            joined.push_back(q[(b + k) % q.size()]);
                        if (convex(joined, pts)) {
                            polys[i] = std::move(joined);
                            polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
                            // The erase has made q invalid, so the loops stop on this flag and the
                            // search starts over.
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace

float PolygonDecomposer::signedArea2(std::span<const Vector2> points) {
    // Gives twice the area, positive for counter-clockwise order: a unit square gives 2. No points
    // give 0.
    float a = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i)
        a += cross(points[i], points[(i + 1) % points.size()]);
    return a;
}

std::vector<Vector2> PolygonDecomposer::clean(std::span<const Vector2> points, bool closed,
                                              float weldDistance) {
    std::vector<Vector2> out;
    out.reserve(points.size());
    const float weld2 = weldDistance * weldDistance;
    for (Vector2 p : points) {
        // Compares with the last point kept, not the last one seen. With a weld distance of 0.1, x
        // values 0, 0.06 and 0.12 leave 0 and 0.12.
        if (out.empty() || (p - out.back()).sqrMagnitude() > weld2)
            out.push_back(p);
    }
    if (closed) {
        while (out.size() > 1 && (out.back() - out.front()).sqrMagnitude() <= weld2)
            out.pop_back();
    }
    // Points on a straight line add nothing but slivers.
    bool removed = true;
    while (removed && out.size() > 2) {
        removed = false;
        const std::size_t n = out.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The ends of an open line have only one neighbour and stay.
            if (!closed && (i == 0 || i + 1 == n))
                continue;
            if (straight(out[(i + n - 1) % n], out[i], out[(i + 1) % n])) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                // The neighbours have changed, so the corners are judged afresh after each
                // removal.
                break;
            }
        }
    }
    return out;
}

PolygonDecomposer::Result PolygonDecomposer::decompose(std::span<const Vector2> outline,
                                                       int maxVertices, float weldDistance) {
    Result r;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (!std::isfinite(outline[i].x) || !std::isfinite(outline[i].y)) {
            r.error = fmt::format("point {} is not a finite number", i);
            return r;
        }
    }
    maxVertices = std::clamp(maxVertices, 3, kMaxVertices);
    std::vector<Vector2> pts = clean(outline, true, weldDistance);
    if (pts.size() < 3) {
        r.error = fmt::format("the outline has {} distinct points; a shape needs 3", pts.size());
        return r;
    }
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            // Edges next to each other share a vertex and would count as touching; the first and
            // last edges are neighbours too.
            if (j == i + 1 || (i == 0 && j == n - 1))
                continue;
            if (segmentsTouch(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) {
                r.error = fmt::format("the outline crosses itself (edges {} and {})", i, j);
                return r;
            }
        }
    }
    float area2 = signedArea2(pts);
    if (std::fabs(area2) < 1e-6f) {
        r.error = "the outline has no area";
        return r;
    }
    // The convexity test and the ear clipping both take a left turn as convex, which holds only
    // for counter-clockwise order.
    if (area2 < 0.0f)
        std::reverse(pts.begin(), pts.end());
    std::vector<std::vector<int>> polys;
    std::vector<int> all(n);
    for (std::size_t i = 0; i < n; ++i)
        all[i] = static_cast<int>(i);
    if (convex(all, pts)) {
        polys.push_back(all);
    } else if (!triangulate(pts, polys)) {
        r.error = "the outline could not be split into convex pieces";
        return r;
    }
    merge(polys, pts, static_cast<std::size_t>(maxVertices));
    // A convex outline with too many points is cut into a fan of small pieces.
    std::vector<std::vector<int>> sized;
    for (auto& p : polys) {
        if (p.size() <= static_cast<std::size_t>(maxVertices)) {
            sized.push_back(std::move(p));
            continue;
        }
        std::size_t start = 1;
        while (start + 1 < p.size()) {
            std::vector<int> piece{p[0]};
            // With ten points and a limit of 8, the first piece is p[0] with p[1] to p[7] and the
            // second is p[0] with p[7] to p[9]. Starting the next piece at end makes the two share
            // an edge and leaves no gap.
            std::size_t end =
                std::min(p.size() - 1, start + static_cast<std::size_t>(maxVertices) - 2);
            for (std::size_t k = start; k <= end; ++k)
                piece.push_back(p[k]);
            sized.push_back(std::move(piece));
            start = end;
        }
    }
    for (const auto& p : sized) {
        std::vector<Vector2> piece;
        for (int i : p)
            piece.push_back(pts[static_cast<std::size_t>(i)]);
        // Slivers are left out; if nothing else remains, the outline is reported as too thin.
        if (pieceArea2(piece) > 2e-6f)
            r.pieces.push_back(std::move(piece));
    }
    if (r.pieces.empty())
        r.error = "the outline is too thin to make a shape";
    return r;
}

}  // namespace engine
