/*
 * Turns a mesh in local space into world-space triangles in a draw list. draw() settles the
 * texture and tint once, then gives every triangle three vertices of its own, because the
 * whole-repeat shift of the texture coordinates can differ between triangles that share a vertex.
 * worldBounds() sends the same positions through the same transform.
 */
#include "engine/render/mesh_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/render/sprites.hpp"

namespace engine {

Bounds MeshRenderer::worldBounds() const {
    const Transform& t = transform();
    if (mesh_.positions.empty())
        return Bounds(t.position(), Vector3::zero());
    Bounds b(t.transformPoint(mesh_.positions[0]), Vector3::zero());
    for (Vector3 p : mesh_.positions)
        b.encapsulate(t.transformPoint(p));
    return b;
}

void MeshRenderer::draw(DrawList& list) {
    const Mesh& m = mesh_;
    if (m.positions.empty() || m.triangles.size() < 3)
        return;
    std::shared_ptr<Texture> base = material_ ? material_->texture() : nullptr;
    if (!base)
        base = texture_;
    const Texture* tex = base ? base.get() : Sprites::plainTexture();
    if (material_)
        tex = material_->drawTexture(tex);
    // The offset counts only with a real texture; untextured meshes must stay on the plain uv.
    Vector2 offset = material_ && base ? material_->textureOffset() : Vector2{};
    Vector2 plain = Sprites::plainUv();
    Color tint = color_;
    if (material_) {
        Color mc = material_->color();
        tint = {tint.r * mc.r, tint.g * mc.g, tint.b * mc.b, tint.a * mc.a};
    }
    const Transform& t = transform();
    list.begin(tex, drawKey());
    // The bound k + 2 drops one or two leftover indices at the end.
    for (std::size_t k = 0; k + 2 < m.triangles.size(); k += 3) {
        std::uint32_t ids[3] = {m.triangles[k], m.triangles[k + 1], m.triangles[k + 2]};
        if (std::any_of(ids, ids + 3, [&](std::uint32_t i) { return i >= m.positions.size(); }))
            continue;
        Vector2 uv[3];
        for (int j = 0; j < 3; ++j) {
            uv[j] = !base ? plain : (ids[j] < m.uvs.size() ? m.uvs[ids[j]] : Vector2{}) + offset;
        }
        if (base) {
            // Shift the triangle whole into [0, 1): devices do not wrap.
            float su = std::floor(std::min({uv[0].x, uv[1].x, uv[2].x}));
            float sv = std::floor(std::min({uv[0].y, uv[1].y, uv[2].y}));
            // With u at 1.2, 1.5 and 1.9 the floor is 1, giving 0.2, 0.5 and 0.9. A triangle from
            // 0.8 to 1.3 has floor 0, so its far corner is clamped to 1.
            for (Vector2& u : uv)
                u = {std::clamp(u.x - su, 0.0f, 1.0f), std::clamp(u.y - sv, 0.0f, 1.0f)};
        }
        std::uint32_t out[3];
        for (int j = 0; j < 3; ++j) {
            Vector3 w = t.transformPoint(m.positions[ids[j]]);
            Color c = ids[j] < m.colors.size() ? m.colors[ids[j]] : Color::white();
            c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            out[j] = list.vertex({w.x, w.y}, Color32::from(c), uv[j]);
        }
        list.triangle(out[0], out[1], out[2]);
    }
}

}  // namespace engine
