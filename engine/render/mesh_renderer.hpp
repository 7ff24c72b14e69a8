#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// Triangles in local space with a texture, filled by their owner (the skeleton package writes
// a mesh every frame). Texture coordinates are 0..1 (v down) and are moved by the material's
// main texture offset; a triangle is shifted whole into one repeat of the texture, so offsets
// scroll pictures whose triangles span less than one repeat.
class MeshRenderer : public Renderer {
public:
    struct Mesh {
        std::vector<Vector3> positions;
        std::vector<Vector2> uvs;
        std::vector<Color> colors;  // one per vertex, or empty for white
        std::vector<std::uint32_t> triangles;
    };

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;

    Mesh& mesh() { return mesh_; }
    const Mesh& mesh() const { return mesh_; }
    // The texture comes from the material's main texture, else from here.
    void setTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    Bounds worldBounds() const override;
    void draw(DrawList& list) override;

private:
    Mesh mesh_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Material> material_;
    Color color_ = Color::white();
};

}  // namespace engine
