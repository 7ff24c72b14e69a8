/*
 * Walks the slots in draw order, maps each shape through its bone into a skeleton-space contour
 * and appends feathered triangles to the mesh. The build loop picks slots and colours, drawShape
 * chooses the geometry, and Builder keeps the vertices and indices. Contours must be
 * counter-clockwise and free of repeats before they are offset. A build has to end with finish,
 * which removes batches left over from an earlier, larger one.
 */
#include "packages/skeleton/skeleton_mesher.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.hpp"
#include "engine/render/polygon_renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprites.hpp"
#include "packages/skeleton/skeleton.hpp"

namespace skeleton {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;

constexpr float kPi = 3.14159265358979f;

// Shoelace sum, positive for counter-clockwise points: the square (0,0), (1,0), (1,1), (0,1) sums
// to 2 and returns 1. With no points `j` wraps round, but the loop does not run.
float signedArea(const std::vector<Vector2>& p) {
    float a = 0.0f;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a * 0.5f;
}

// Counter-clockwise, without repeated points.
void normalise(std::vector<Vector2>& p) {
    std::vector<Vector2> out;
    out.reserve(p.size());
    for (Vector2 q : p) {
        // Distances are compared squared, so points within 1e-6 of the last kept one merge; a
        // zero-length edge would give offset no direction.
        if (out.empty() || (q - out.back()).sqrMagnitude() > 1e-12f)
            out.push_back(q);
    }
    while (out.size() > 1 && (out.front() - out.back()).sqrMagnitude() <= 1e-12f)
        out.pop_back();
    // A mirroring bone flips the winding. Without this reversal, growing would shrink the shape
    // and the fringe would fall inside it.
    if (out.size() >= 3 && signedArea(out) < 0.0f)
        std::reverse(out.begin(), out.end());
    p = std::move(out);
}

// Each point moved along its corner's outward bisector so both edges move by `d`.
std::vector<Vector2> offset(const std::vector<Vector2>& p, float d) {
    const std::size_t n = p.size();
    std::vector<Vector2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 prev = p[(i + n - 1) % n], here = p[i], next = p[(i + 1) % n];
        const Vector2 e0 = (here - prev).normalized(), e1 = (next - here).normalized();
        // Turning a direction (x, y) into (y, -x) points right of travel, which is outward for a
        // counter-clockwise contour: a bottom edge running (1, 0) gets (0, -1).
        const Vector2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x};
        Vector2 m = (n0 + n1).normalized();
        // Where the contour doubles back on itself the two normals cancel, so the next edge's
        // normal replaces the bisector.
        if (m.sqrMagnitude() == 0.0f)
            m = n1;
        // Sharp corners are capped so a spike does not shoot out.
        const float along = std::max(Vector2::dot(m, n0), 0.35f);
        // At a square's corner `along` is 0.707, so the point travels 1.414 d and both edges move
        // by d. The 0.35 floor limits the travel to about 2.86 d. A negative d shrinks the
        // contour.
        out[i] = here + m * (d / along);
    }
    return out;
}

class Builder {
public:
    Builder(SkeletonMesh& out, float feather) : out_(out), feather_(feather) {}

    float feather() const { return feather_; }

    // Enough corners that a curve of this radius looks round.
    int segments(float radius, float turn) const {
        // The gap between chord and curve falls with the square of the count, hence the square
        // root. A radius of 16 feathers gives 2 * 4 * 3 = 24 for a full turn and 12 for a half.
        // The floor keeps the divisor away from zero.
        const float px = std::max(feather_, 1e-4f);
        // Bone scales multiply, so a radius may be any float, NaN included: saturate.
        const int n = engine::mathf::ceilToInt(turn / kPi * std::sqrt(radius / px) * 3.0f);
        return std::clamp(n, 4, 48);
    }

    // A filled outline with its fringe; `convex` skips the ear clipping.
    void fill(std::vector<Vector2> contour, Color color, bool convex) {
        const Paint paint = plain(contour, color);
        if (!paint.batch)
            return;
        // This reference points into the batches vector, which may move when it grows, so open no
        // other batch until the contour is done.
        SkeletonMesh::Batch& b = *paint.batch;
        const std::uint32_t base = append(b, contour, paint.solid, paint.uv);
        const auto n = static_cast<std::uint32_t>(contour.size());
        // A convex outline fans out from its first vertex: four points give (0,1,2) and (0,2,3).
        // On a dented outline such a fan could spill outside.
        if (convex) {
            for (std::uint32_t i = 1; i + 1 < n; ++i)
                b.indices.insert(b.indices.end(), {base, base + i, base + i + 1});
        } else {
            for (std::uint32_t i : engine::PolygonRenderer::triangulate(contour))
                b.indices.push_back(base + i);
        }
        fringe(b, contour, base, paint.clear, paint.uv, 1.0f);
    }

    // A band between the contour grown and shrunk by half the width.
    void ring(std::vector<Vector2> contour, float width, Color color) {
        const Paint paint = plain(contour, color);
        if (!paint.batch)
            return;
        SkeletonMesh::Batch& b = *paint.batch;
        // Both loops come from the same cleaned contour, so their counts and corners match, as
        // stitch requires.
        const std::vector<Vector2> outer = offset(contour, width * 0.5f);
        const std::vector<Vector2> inner = offset(contour, -width * 0.5f);
        const auto n = static_cast<std::uint32_t>(contour.size());
        const std::uint32_t o = append(b, outer, paint.solid, paint.uv);
        const std::uint32_t in = append(b, inner, paint.solid, paint.uv);
        stitch(b, o, in, n);
        fringe(b, outer, o, paint.clear, paint.uv, 1.0f);
        // Side -1 sends the clear loop further into the hole; side 1 would lay it over the solid
        // band.
        fringe(b, inner, in, paint.clear, paint.uv, -1.0f);
    }

    void sprite(const engine::Sprite& s, const Vector2 corners[4], Color color) {
        SkeletonMesh::Batch& b = batch(s.texture());
        const Color32 c = Color32::from(color);
        const auto base = static_cast<std::uint32_t>(b.vertices.size());
        // Corners go bottom-left, bottom-right, top-right, top-left; v runs down.
        const Vector2 uv[4] = {
            {s.u0(), s.v1()}, {s.u1(), s.v1()}, {s.u1(), s.v0()}, {s.u0(), s.v0()}};
        for (int i = 0; i < 4; ++i)
            b.vertices.push_back({corners[i].x, corners[i].y, c, uv[i].x, uv[i].y});
        b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

private:
    // The batches of the last build are reused, so a figure drawn every frame keeps its
    // buffers instead of allocating them anew.
    SkeletonMesh::Batch& batch(const engine::Texture* texture) {
        // Only the latest batch is extended, even if an earlier one has the same texture, because
        // joining that one would draw this shape beneath those in between.
        if (used_ > 0 && out_.batches[used_ - 1].texture == texture)
            return out_.batches[used_ - 1];
        if (used_ == out_.batches.size())
            out_.batches.emplace_back();
        SkeletonMesh::Batch& b = out_.batches[used_++];
        b.texture = texture;
        b.vertices.clear();
        b.indices.clear();
        return b;
    }

public:
    // Without this trim, a build that needs 2 batches after one that needed 5 would still show the
    // 3 old ones.
    void finish() { out_.batches.resize(used_); }

private:
    // What a plain (untextured) outline is drawn with; no batch when it would not show.
    struct Paint {
        SkeletonMesh::Batch* batch = nullptr;
        Vector2 uv;
        Color32 solid;
        Color32 clear;
    };

    // Cleans the caller's contour through the reference, so later steps see the cleaned points.
    // The tests come before the batch call, or an invisible outline would open an empty batch.
    Paint plain(std::vector<Vector2>& contour, Color color) {
        normalise(contour);
        if (contour.size() < 3 || color.a <= 0.0f)
            return {};
        return {&batch(engine::Sprites::plainTexture()), engine::Sprites::plainUv(),
                Color32::from(color), Color32::from(color.withAlpha(0.0f))};
    }

    // Returns the index of the first vertex added.
    static std::uint32_t append(SkeletonMesh::Batch& b, const std::vector<Vector2>& points,
                                Color32 color, Vector2 uv) {
        const auto first = static_cast<std::uint32_t>(b.vertices.size());
        for (Vector2 p : points)
            b.vertices.push_back({p.x, p.y, color, uv.x, uv.y});
        return first;
    }

    // Quads joining two closed loops of n vertices each, starting at a and at c.
    static void stitch(SkeletonMesh::Batch& b, std::uint32_t a, std::uint32_t c, std::uint32_t n) {
        // The last quad closes the loop: with n = 4, i = 3 joins vertex 3 back to vertex 0.
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t j = (i + 1) % n;
            b.indices.insert(b.indices.end(), {a + i, a + j, c + j, a + i, c + j, c + i});
        }
    }

    // Quads from the edge outward (side 1) or inward (side -1) to clear.
    void fringe(SkeletonMesh::Batch& b, const std::vector<Vector2>& edge, std::uint32_t first,
                Color32 clear, Vector2 uv, float side) {
        // The solid loop at `first` is reused and just the clear loop is added, so colour blends
        // from solid to clear across the feather.
        const std::uint32_t g = append(b, offset(edge, feather_ * side), clear, uv);
        stitch(b, first, g, static_cast<std::uint32_t>(edge.size()));
    }

    SkeletonMesh& out_;
    float feather_;
    std::size_t used_ = 0;
};

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// How much a bone's map stretches lengths, for radii and widths.
float stretch(const Bone& bone) {
    // The root of the determinant is the geometric mean of the two axis scales: 4 by 1 gives 2.
    // The absolute value covers mirrored bones.
    return std::sqrt(std::fabs(bone.a * bone.d - bone.b * bone.c));
}

// A stadium around the segment a-b in skeleton space.
std::vector<Vector2> capsule(const Builder& b, Vector2 from, Vector2 to, float radius) {
    std::vector<Vector2> out;
    Vector2 dir = to - from;
    // A line of no length has no direction, so angle 0 serves and the two caps form a circle.
    const float angle = dir.sqrMagnitude() > 1e-12f ? std::atan2(dir.y, dir.x) : 0.0f;
    const int n = b.segments(radius, kPi);
    for (int end = 0; end < 2; ++end) {
        const Vector2 c = end == 0 ? to : from;
        // The cap at `to` sweeps from -90 to +90 degrees about the line's direction and the one at
        // `from` from +90 to +270, so the points run counter-clockwise and the straight sides join
        // the caps.
        const float startAngle = angle - kPi * 0.5f + static_cast<float>(end) * kPi;
        for (int i = 0; i <= n; ++i) {
            const float t = startAngle + kPi * static_cast<float>(i) / static_cast<float>(n);
            out.push_back(c + Vector2{std::cos(t), std::sin(t)} * radius);
        }
    }
    return out;
}

std::vector<Vector2> ellipse(const Builder& b, const Bone& bone, const Shape& s, float grow) {
    const float rot = s.rotation * kPi / 180.0f;
    const float cs = std::cos(rot), sn = std::sin(rot);
    const float k = stretch(bone);
    // `grow` is a skeleton-space length but the radii are in bone space, so it is divided by the
    // stretch applied later: 3 under a stretch of 2 adds 1.5. A collapsed bone adds nothing, which
    // avoids dividing by zero.
    const float g = k > 1e-6f ? grow / k : 0.0f;
    const Vector2 r{s.radius.x + g, s.radius.y + g};
    const int n = b.segments(std::max(r.x, r.y) * k, 2.0f * kPi);
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const Vector2 local{r.x * std::cos(t), r.y * std::sin(t)};
        const Vector2 p{s.center.x + local.x * cs - local.y * sn,
                        s.center.y + local.x * sn + local.y * cs};
        out.push_back(bone.toSkeleton(p));
    }
    return out;
}

// The shape's silhouette in skeleton space grown by `grow` (0 for the shape itself).
void drawShape(Builder& b, const Bone& bone, const Shape& s, Color color, float grow) {
    switch (s.type) {
        case Shape::Type::Line: {
            const Vector2 from = bone.toSkeleton(s.points[0]);
            const Vector2 to = bone.toSkeleton(s.points[1]);
            b.fill(capsule(b, from, to, s.width * 0.5f * stretch(bone) + grow), color, true);
            break;
        }
        case Shape::Type::Ellipse:
            if (s.filled) {
                b.fill(ellipse(b, bone, s, grow), color, true);
            } else {
                // An open ring's outline is a wider ring, so the hole stays clear.
                b.ring(ellipse(b, bone, s, 0.0f), s.width * stretch(bone) + 2.0f * grow, color);
            }
            break;
        case Shape::Type::Polygon: {
            std::vector<Vector2> pts;
            for (Vector2 p : s.points)
                pts.push_back(bone.toSkeleton(p));
            // The ring is centred on the contour, so adding twice `grow` extends each side by
            // `grow`: 4 wide grown by 1 becomes 6.
            if (grow > 0.0f && !s.filled) {
                normalise(pts);
                b.ring(pts, s.width * stretch(bone) + 2.0f * grow, color);
            } else if (grow > 0.0f) {
                // offset does not clean its input, so repeats and winding must be settled first.
                normalise(pts);
                if (pts.size() >= 3)
                    b.fill(offset(pts, grow), color, false);
            } else if (s.filled) {
                b.fill(pts, color, false);
            } else {
                b.ring(pts, s.width * stretch(bone), color);
            }
            break;
        }
        case Shape::Type::Sprite: {
            // Sprites are left out of the outline pass, and one without a sprite reference draws
            // nothing.
            if (!s.spriteRef || grow > 0.0f)
                break;
            const float rot = s.rotation * kPi / 180.0f;
            const float cs = std::cos(rot), sn = std::sin(rot);
            const Vector2 h = s.size * 0.5f;
            const Vector2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            Vector2 corners[4];
            for (int i = 0; i < 4; ++i) {
                const Vector2 p{s.center.x + local[i].x * cs - local[i].y * sn,
                                s.center.y + local[i].x * sn + local[i].y * cs};
                corners[i] = bone.toSkeleton(p);
            }
            b.sprite(*s.spriteRef, corners, color);
            break;
        }
    }
}

}  // namespace

std::size_t SkeletonMesh::triangleCount() const {
    std::size_t n = 0;
    for (const Batch& b : batches)
        n += b.indices.size() / 3;
    return n;
}

void SkeletonMesher::build(const Skeleton& skeleton, float feather, SkeletonMesh& out) {
    Builder b(out, std::max(feather, 1e-5f));
    const auto& slots = skeleton.slots();
    const auto& bones = skeleton.bones();
    const Color outlineColor = skeleton.data().outlineColor();
    std::size_t i = 0;
    while (i < slots.size()) {
        // A run of slots of one group (a slot without a group is a run of its own).
        std::size_t end = i + 1;
        const std::string& group = slots[i].data->group;
        // Only neighbours join: groups A, A, B, A make the runs {A, A}, {B} and {A}, which keeps
        // the slots' draw order.
        while (!group.empty() && end < slots.size() && slots[end].data->group == group)
            ++end;
        // Pass 0 draws the run's outlines and pass 1 its fills, so one part's outline cannot cover
        // a neighbour's fill within the run.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t k = i; k < end; ++k) {
                const Slot& slot = slots[k];
                if (!slot.attachment)
                    continue;
                const Bone& bone = bones[static_cast<std::size_t>(slot.data->bone)];
                const Color tint = multiply(skeleton.color, slot.color);
                for (const Shape& s : slot.attachment->shapes) {
                    const Color c = multiply(tint, s.color);
                    if (c.a <= 0.0f)
                        continue;
                    if (pass == 0) {
                        // The outline fades with its shape: an outline alpha of 0.8 on a shape at
                        // 0.5 draws at 0.4.
                        if (s.outline > 0.0f && s.type != Shape::Type::Sprite)
                            drawShape(b, bone, s, outlineColor.withAlpha(outlineColor.a * c.a),
                                      s.outline * stretch(bone));
                    } else {
                        drawShape(b, bone, s, c, 0.0f);
                    }
                }
            }
        }
        i = end;
    }
    b.finish();
}

}  // namespace skeleton
