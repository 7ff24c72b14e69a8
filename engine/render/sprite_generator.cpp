/*
 * Turns distance functions into smooth-edged pictures: a shape is a closure telling how far a
 * point lies from its edge, and paint() samples it, converts the distance to coverage and blends
 * the colour into one canvas. Calls stack, so a later one covers an earlier one. texture() writes
 * a converted copy and leaves the canvas as it was, so painting can go on afterwards. Shapes hold
 * their own copies of their arguments, so they can be stored, nested and used after the caller's
 * values are gone.
 */
#include "engine/render/sprite_generator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.hpp"

namespace engine {
namespace {

// Full at half a pixel inside the edge and none at half a pixel outside: d = -0.5 gives 1, d = 0
// gives 0.5, d = 0.25 gives 0.25.
float coverage(float d) {
    return mathf::clamp01(0.5f - d);
}

// src has straight alpha while dst is premultiplied: white at half coverage over a clear pixel
// leaves 0.5 in all four channels.
void over(Color& dst, Color src, float a) {
    // Premultiplied "over".
    float sa = src.a * a;
    dst.r = src.r * sa + dst.r * (1.0f - sa);
    dst.g = src.g * sa + dst.g * (1.0f - sa);
    dst.b = src.b * sa + dst.b * (1.0f - sa);
    dst.a = sa + dst.a * (1.0f - sa);
}

}  // namespace

// The product is taken in int before the cast, so the sides must not be negative and the pixel
// count must fit an int.
SpriteGenerator::SpriteGenerator(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), Color::clear()) {}

void SpriteGenerator::paint(const Shape& shape, Color fill, Color outlineColor, float outline) {
    auto shade = [&](Color& px, float d) {
        const float cover = coverage(d);
        if (outline > 0.0f) {
            over(px, outlineColor, cover);
            // The outline colour has already covered the whole shape, and the fill goes over it
            // with its edge moved inward. With outline 6, d = -3 stays outline, d = -6 is an even
            // mix and d = -7 is all fill. A translucent fill therefore lets the outline colour
            // show through.
            over(px, fill, coverage(d + outline));
        } else {
            over(px, fill, cover);
        }
    };
    // A distance changes by at most the distance moved, so one sample at a block's centre
    // settles every pixel of a block wholly outside (skipped) or wholly inside (covered)
    // without asking the shape again; only blocks on an edge are sampled pixel by pixel.
    constexpr int kBlock = 8;
    // The farthest pixel centre in a full block is 3.5 pixels away on both axes, about 4.95
    // diagonally; the rest is slack for rounding. Blocks cut short at the canvas edge stay within
    // this.
    const float reach = std::sqrt(2.0f) * (kBlock - 1) * 0.5f + 0.05f;
    // From this depth on both coverages are 1, so this one value can stand for any deeper
    // distance: with outline 6 it is -6.5, and the fill sees -6.5 + 6 = -0.5.
    const float deepInside = -0.5f - std::max(outline, 0.0f);
    for (int by = 0; by < height_; by += kBlock) {
        const int yEnd = std::min(by + kBlock, height_);
        for (int bx = 0; bx < width_; bx += kBlock) {
            const int xEnd = std::min(bx + kBlock, width_);
            const float centre = shape({(bx + xEnd) * 0.5f, (by + yEnd) * 0.5f});
            if (centre - reach > 1.0f)
                continue;
            const bool inside = centre + reach < deepInside;
            for (int y = by; y < yEnd; ++y) {
                for (int x = bx; x < xEnd; ++x) {
                    const float d = inside ? deepInside : shape({x + 0.5f, y + 0.5f});
                    if (d > 1.0f)
                        continue;
                    shade(pixels_[static_cast<std::size_t>(y * width_ + x)], d);
                }
            }
        }
    }
}

// The fade is flat at both the centre and the rim, so neither shows a crease; halfway out the
// alpha is half. The radius must be above zero, since distances are divided by it.
void SpriteGenerator::softCircle(Vector2 centre, float radius, Color color) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float d = Vector2::distance({x + 0.5f, y + 0.5f}, centre) / radius;
            if (d >= 1.0f)
                continue;
            float t = 1.0f - d;
            over(pixels_[static_cast<std::size_t>(y * width_ + x)], color,
                 t * t * (3.0f - 2.0f * t));
        }
    }
}

std::shared_ptr<Texture> SpriteGenerator::texture(std::string name) const {
    auto tex = Texture::create(width_, height_, std::move(name));
    auto& out = tex->mutablePixels();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The threshold below keeps the division away from zero and loses nothing, as an alpha
            // under 1e-4 rounds to byte 0 anyway.
            Color c = pixels_[static_cast<std::size_t>(y * width_ + x)];
            // Straight alpha for the devices; clear pixels keep white so filtering at an edge
            // does not darken it.
            Color s = c.a > 1e-4f ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : Color{1, 1, 1, 0};
            // Rows are stored from the top.
            out[static_cast<std::size_t>((height_ - 1 - y) * width_ + x)] = Color32::from(s);
        }
    }
    tex->apply();
    return tex;
}

SpriteGenerator::Shape SpriteGenerator::circle(Vector2 c, float r) {
    return [c, r](Vector2 p) { return Vector2::distance(p, c) - r; };
}

// Folds the point into one quadrant, measures to a box shrunk by cr, then grows the result back by
// cr, which rounds the corners. With h = {46, 46} and cr = 22, the middle of a side gives 22 - 22
// = 0, but the square corner gives 31.1 - 22 = 9.1, outside. Keep cr within the smaller half side.
SpriteGenerator::Shape SpriteGenerator::box(Vector2 c, Vector2 h, float cr) {
    return [c, h, cr](Vector2 p) {
        float qx = std::fabs(p.x - c.x) - h.x + cr;
        float qy = std::fabs(p.y - c.y) - h.y + cr;
        float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).magnitude();
        return outside + std::min(std::max(qx, qy), 0.0f) - cr;
    };
}

// The size is the distance to the nearest edge and the sign comes from counting edges crossed to
// the right of p. The last point joins the first, and winding direction does not matter. An empty
// list gives a huge positive distance, so it paints nothing.
SpriteGenerator::Shape SpriteGenerator::polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](Vector2 p) {
        float best = 1e30f;
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Vector2 a = pts[j], b = pts[i];
            Vector2 e = b - a, w = p - a;
            // The floor handles repeated points: a zero-length edge gives t = 0 and measures to
            // the point itself.
            float t = mathf::clamp01(Vector2::dot(w, e) / std::max(e.sqrMagnitude(), 1e-12f));
            best = std::min(best, (w - e * t).sqrMagnitude());
            // Counting only one end of an edge as above keeps a shared corner from being counted
            // twice, and level edges fail this test before the division by their zero height.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        float d = std::sqrt(best);
        return inside ? -d : d;
    };
}

// The band is centred on r: r = 38 and thickness 5 cover radii 35.5 to 40.5.
SpriteGenerator::Shape SpriteGenerator::ring(Vector2 c, float r, float thickness) {
    return [c, r, thickness](Vector2 p) {
        return std::fabs(Vector2::distance(p, c) - r) - thickness * 0.5f;
    };
}

// Clamping t to the ends makes them round; equal ends give a circle of radius hw.
SpriteGenerator::Shape SpriteGenerator::segment(Vector2 a, Vector2 b, float hw) {
    return [a, b, hw](Vector2 p) {
        Vector2 e = b - a, w = p - a;
        float t = mathf::clamp01(Vector2::dot(w, e) / std::max(e.sqrMagnitude(), 1e-12f));
        return (w - e * t).magnitude() - hw;
    };
}

// Let the parts overlap: where they merely touch, the distance is 0 along the seam and coverage
// drops to half.
SpriteGenerator::Shape SpriteGenerator::unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

// Keeps what is inside a and outside b, so the order of the arguments matters.
SpriteGenerator::Shape SpriteGenerator::subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); };
}

// Outer and inner corners alternate counterclockwise from the top. Five points make ten corners 36
// degrees apart.
std::vector<Vector2> SpriteGenerator::star(Vector2 c, float outer, float inner, int points) {
    std::vector<Vector2> out;
    for (int i = 0; i < points * 2; ++i) {
        float ang =
            mathf::kPi * 0.5f + static_cast<float>(i) * mathf::kPi / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        out.push_back({c.x + std::cos(ang) * r, c.y + std::sin(ang) * r});
    }
    return out;
}

std::vector<Vector2> SpriteGenerator::heart(Vector2 c, float size) {
    // The classic parametric heart, scaled so its width is about 2 x size.
    std::vector<Vector2> out;
    // The step at a full turn is left out because polygon() closes the loop itself.
    constexpr int kSteps = 48;
    for (int i = 0; i < kSteps; ++i) {
        float t = 2.0f * mathf::kPi * static_cast<float>(i) / kSteps;
        float s = std::sin(t);
        float x = 16.0f * s * s * s;
        float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // y runs from -17 at the tip to about 12 at the lobes, so adding 2.5 centres it: both ends
        // lie about 0.9 x size from c.
        out.push_back({c.x + x / 16.0f * size, c.y + (y + 2.5f) / 16.0f * size});
    }
    return out;
}

}  // namespace engine
