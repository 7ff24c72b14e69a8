/*
 * Paints the head of a skinned skeleton into a square sprite on the CPU. Paint poses a figure,
 * drops the slots that don't hang from the head bone, and meshes it once to find the scale and
 * again with a soft edge. Canvas then rasterises the triangles in skeleton coordinates and hands
 * back texture rows. PaintLater puts the same work in a texture callback, so the body is asked for
 * only when that callback runs.
 */
#include "game/data/skin_icon_painter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/mathf.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/util/log.hpp"
#include "packages/skeleton/skeleton.hpp"
#include "packages/skeleton/skeleton_data.hpp"
#include "packages/skeleton/skeleton_mesher.hpp"

namespace game {
namespace {

using engine::Color;
using engine::Color32;
using engine::DrawVertex;

// An icon of 100 pixels keeps 6 clear on each edge and has 88 to draw in.
constexpr float kMargin = 0.06f;    // of the icon's side, left clear on each edge
constexpr float kHeadShare = 1.6f;  // icon side over head size when nothing sticks out

// Climbs the parent indices from the bone itself, so a bone counts as its own descendant; a
// negative parent ends the climb.
bool Descends(const skeleton::SkeletonData& data, int bone, int ancestor) {
    for (int b = bone; b >= 0; b = data.bones()[static_cast<std::size_t>(b)].parent) {
        if (b == ancestor)
            return true;
    }
    return false;
}

// Starts inside out, so the first vertex sets all four sides and a box that met no vertex still
// reads as empty.
struct Box {
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    bool empty() const { return minX > maxX; }
};

Box Bounds(const skeleton::SkeletonMesh& mesh) {
    Box box;
    for (const auto& batch : mesh.batches) {
        for (const DrawVertex& v : batch.vertices) {
            box.minX = std::min(box.minX, v.x);
            box.minY = std::min(box.minY, v.y);
            box.maxX = std::max(box.maxX, v.x);
            box.maxY = std::max(box.maxY, v.y);
        }
    }
    return box;
}

// Takes the nearest texel without wrapping: u = 1 lands on width and is clamped to the last
// column. Saturating first keeps huge coordinates within int range before the clamp.
Color Sample(const engine::Texture& texture, float u, float v) {
    const int x = std::clamp(engine::mathf::saturateToInt(u * static_cast<float>(texture.width())),
                             0, texture.width() - 1);
    const int y = std::clamp(engine::mathf::saturateToInt(v * static_cast<float>(texture.height())),
                             0, texture.height() - 1);
    return texture.pixel(x, y).toColor();
}

// Straight-alpha "over" onto a canvas kept in premultiplied colour.
void Blend(Color& dst, Color src) {
    // White at alpha 0.5 laid twice on a clear pixel gives r and a of 0.5, then 0.75; their ratio
    // stays 1, which is the colour Pixels() gets back.
    const float a = src.a;
    dst.r = src.r * a + dst.r * (1.0f - a);
    dst.g = src.g * a + dst.g * (1.0f - a);
    dst.b = src.b * a + dst.b * (1.0f - a);
    dst.a = a + dst.a * (1.0f - a);
}

// A square of pixels over skeleton space: the offsets are the skeleton point at its lower left
// corner, and the scale is pixels per skeleton unit.
class Canvas {
public:
    Canvas(int size, float scale, float offsetX, float offsetY)
        : size_(size),
          scale_(scale),
          offsetX_(offsetX),
          offsetY_(offsetY),
          pixels_(static_cast<std::size_t>(size * size), Color::clear()) {}

    void Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                  const engine::Texture* texture) {
        const float ax = X(a), ay = Y(a), bx = X(b), by = Y(b), cx = X(c), cy = Y(c);
        // Twice the signed area. The weights below are divided by it, so its sign cancels and both
        // windings fill; a sliver near zero is skipped before that division.
        const float area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
        if (std::abs(area) < 1e-9f)
            return;
        // A skeleton's bone scales multiply: corners may lie anywhere, so the box saturates.
        const int x0 = std::max(0, engine::mathf::floorToInt(std::min({ax, bx, cx})));
        const int x1 = std::min(size_ - 1, engine::mathf::ceilToInt(std::max({ax, bx, cx})));
        const int y0 = std::max(0, engine::mathf::floorToInt(std::min({ay, by, cy})));
        const int y1 = std::min(size_ - 1, engine::mathf::ceilToInt(std::max({ay, by, cy})));
        const Color ca = a.color.toColor(), cb = b.color.toColor(), cc = c.color.toColor();
        for (int py = y0; py <= y1; ++py) {
            for (int px = x0; px <= x1; ++px) {
                // Coverage is tested at the pixel's centre, hence the half.
                const float sx = px + 0.5f, sy = py + 0.5f;
                // Each weight is the share of the area facing its corner: wa is 1 at a and 0 along
                // the edge from b to c. A negative weight means the centre lies outside.
                const float wa = ((bx - sx) * (cy - sy) - (cx - sx) * (by - sy)) / area;
                const float wb = ((cx - sx) * (ay - sy) - (ax - sx) * (cy - sy)) / area;
                const float wc = 1.0f - wa - wb;
                if (wa < 0.0f || wb < 0.0f || wc < 0.0f)
                    continue;
                Color src{ca.r * wa + cb.r * wb + cc.r * wc, ca.g * wa + cb.g * wb + cc.g * wc,
                          ca.b * wa + cb.b * wb + cc.b * wc, ca.a * wa + cb.a * wb + cc.a * wc};
                if (texture) {
                    const Color t = Sample(*texture, a.u * wa + b.u * wb + c.u * wc,
                                           a.v * wa + b.v * wb + c.v * wc);
                    // The vertex colour tints the texel and its alpha scales the texel's, so a
                    // vertex with alpha 0 fades the picture out.
                    src = Color{src.r * t.r, src.g * t.g, src.b * t.b, src.a * t.a};
                }
                Blend(pixels_[static_cast<std::size_t>(py * size_ + px)], src);
            }
        }
    }

    // Rows from the top, straight alpha, as textures keep them.
    std::vector<Color32> Pixels() const {
        std::vector<Color32> out(pixels_.size());
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                const Color p = pixels_[static_cast<std::size_t>(y * size_ + x)];
                // Undoes the premultiplying; a pixel with no coverage has no colour to recover and
                // would divide by zero.
                const Color straight =
                    p.a > 0.0f ? Color{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : Color::clear();
                // Flips the rows: with a size of 64, canvas row 0 goes to row 63.
                out[static_cast<std::size_t>((size_ - 1 - y) * size_ + x)] =
                    Color32::from(straight);
            }
        }
        return out;
    }

private:
    float X(const DrawVertex& v) const { return (v.x - offsetX_) * scale_; }
    float Y(const DrawVertex& v) const { return (v.y - offsetY_) * scale_; }

    int size_;
    float scale_;
    float offsetX_;
    float offsetY_;
    std::vector<Color> pixels_;  // premultiplied, rows from the bottom
};

// The side of the bare head slot's box, or 0 without one.
float HeadExtent(skeleton::Skeleton figure) {
    // The figure came by value, so the slots are stripped from a copy and the caller can still
    // mesh its own. The copy is meshed in the pose it arrived with, so the caller updates the
    // world transforms first.
    skeleton::Slot* head = figure.findSlot("head");
    if (!head || !head->attachment)
        return 0.0f;
    for (skeleton::Slot& slot : figure.slots()) {
        if (&slot != head)
            figure.setAttachment(slot, "");
    }
    skeleton::SkeletonMesh mesh;
    skeleton::SkeletonMesher::build(figure, 0.0f, mesh);
    const Box box = Bounds(mesh);
    return box.empty() ? 0.0f : std::max(box.maxX - box.minX, box.maxY - box.minY);
}

}  // namespace

// Null when there is no data, the size isn't positive, the skin is unknown or the pose yields no
// vertices.
std::shared_ptr<engine::Sprite> SkinIconPainter::Paint(
    const std::shared_ptr<const skeleton::SkeletonData>& pData, std::string_view pSkinName,
    int pSize) {
    if (!pData || pSize <= 0 || !pData->findSkin(pSkinName))
        return nullptr;
    skeleton::Skeleton figure(pData);
    figure.setSkin(pSkinName);
    figure.setToSetupPose();
    // A body without a bone of this name keeps all its slots and is painted whole.
    if (const skeleton::BoneData* head = pData->findBone("head")) {
        for (skeleton::Slot& slot : figure.slots()) {
            if (!Descends(*pData, slot.data->bone, head->index))
                figure.setAttachment(slot, "");
        }
    }
    figure.updateWorldTransform();

    skeleton::SkeletonMesh mesh;
    skeleton::SkeletonMesher::build(figure, 0.0f, mesh);
    Box box = Bounds(mesh);
    if (box.empty())
        return nullptr;
    const float usable = pSize * (1.0f - 2.0f * kMargin);
    // The floor keeps the scale finite when the vertices all sit on one point.
    float extent = std::max({box.maxX - box.minX, box.maxY - box.minY, 1e-3f});
    // Heads keep one size across the icons unless a tall hat needs the room.
    if (const float head = HeadExtent(figure); head > 0.0f)
        extent = std::max(extent, head * kHeadShare);
    // Pixels per skeleton unit. A box of 100 by 120 with a bare head of 90 has an extent of
    // max(120, 144) = 144; at 128 pixels, 112.64 are usable and the scale is about 0.78.
    const float scale = usable / extent;
    // Again with a one-pixel soft edge, now that the pixel size is known.
    skeleton::SkeletonMesher::build(figure, 1.0f / scale, mesh);
    // Measured anew to centre the mesh with its edge; the scale stays, so whatever the edge adds
    // comes out of the margin.
    box = Bounds(mesh);
    const float centreX = (box.minX + box.maxX) * 0.5f;
    const float centreY = (box.minY + box.maxY) * 0.5f;
    // Half the icon's side in skeleton units, which puts the box's centre at the middle of the
    // canvas.
    const float half = pSize * 0.5f / scale;
    Canvas canvas(pSize, scale, centreX - half, centreY - half);
    // Batches are painted in mesh order, each blended over those before it, so reordering them
    // would change what covers what.
    for (const auto& batch : mesh.batches) {
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            canvas.Triangle(batch.vertices[batch.indices[i]], batch.vertices[batch.indices[i + 1]],
                            batch.vertices[batch.indices[i + 2]], batch.texture);
        }
    }

    const std::string name = fmt::format("skin_icon_{}", pSkinName);
    auto texture = engine::Texture::create(pSize, pSize, name);
    texture->setPixels({0, 0, pSize, pSize}, canvas.Pixels());
    texture->apply();
    return engine::Sprite::create(std::move(texture), {0, 0, pSize, pSize}, {0.5f, 0.5f},
                                  static_cast<float>(pSize), {}, name);
}

// Null only for an empty function or a size that isn't positive. An unknown skin comes to light
// when the callback runs, after the sprite has been handed out, and is then logged.
std::shared_ptr<engine::Sprite> SkinIconPainter::PaintLater(
    std::function<std::shared_ptr<const skeleton::SkeletonData>()> body, std::string_view pSkinName,
    int pSize) {
    if (!body || pSize <= 0)
        return nullptr;
    const std::string name = fmt::format("skin_icon_{}", pSkinName);
    auto texture = engine::Texture::createPainted(
        pSize, pSize, name,
        [body = std::move(body), skin = std::string(pSkinName), pSize](engine::Texture& t) {
            // May be null: Paint answers that with null as well, which leads to the error below.
            // The skin name is held as a string because the caller's view may be gone by now.
            const auto data = body();
            if (const auto icon = Paint(data, skin, pSize))
                t.setPixels({0, 0, pSize, pSize}, icon->texture()->pixels());
            else
                engine::Log::error("skin icon {}: its body has no skin \"{}\" to paint", skin,
                                   skin);
        });
    return engine::Sprite::create(std::move(texture), {0, 0, pSize, pSize}, {0.5f, 0.5f},
                                  static_cast<float>(pSize), {}, name);
}

}  // namespace game
