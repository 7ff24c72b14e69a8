#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.hpp"

namespace skeleton {

class Skeleton;

// Triangles of a posed skeleton in skeleton space, in runs that share a texture.
struct SkeletonMesh {
    struct Batch {
        const engine::Texture* texture = nullptr;
        std::vector<engine::DrawVertex> vertices;
        std::vector<std::uint32_t> indices;  // into this batch's vertices
    };
    std::vector<Batch> batches;

    void clear() { batches.clear(); }
    std::size_t triangleCount() const;
};

// Turns the vector attachments of a posed skeleton into triangles. Every edge gets a fringe
// `feather` wide that fades to clear, so shapes look smooth at any zoom; shapes with an
// outline first draw a dark copy grown by the outline width. Slots of one outline group
// draw all their outlines, then all their fills.
class SkeletonMesher {
public:
    static void build(const Skeleton& skeleton, float feather, SkeletonMesh& out);
};

}  // namespace skeleton
