#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/bounds.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

// Base of everything that puts pixels in the world: sprites, shapes, lines, text, meshes, and
// the particle systems, skeletons and UI of other folders.
//
// To draw, derive and override:
//   draw(DrawList&)  - add this frame's triangles in world space: list.begin(texture, drawKey())
//                      then list.vertex(...)/triangle(...)/rect(...). Called once per frame for
//                      each renderer that is on, enabled and inside the main camera's view.
//   worldBounds()    - a box around what draw() adds (for culling and visibility tests).
// Runs that share a texture and key are merged, so keep an atlas texture for many small things.
// The draw order is sorting layer, then order in layer, then z (far to near); renderers with
// equal keys draw grouped by texture, then in the order they were created.
class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& other);
    ~Renderer() override;
    Renderer& operator=(const Renderer&) = delete;

    static void describe(TypeBuilder<Renderer>& t);

    int sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // Screen-space renderers (overlay UI) give their geometry in logical screen pixels, origin
    // bottom-left, and draw after the world, sorted among themselves the same way.
    bool screenSpace() const { return screenSpace_; }
    void setScreenSpace(bool s) { screenSpace_ = s; }

    virtual Bounds worldBounds() const;
    virtual void draw(DrawList& list) = 0;

    // Drawn by the main camera in the last frame.
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    // The key for this renderer's runs: its sorting layer and order, and its world z.
    DrawKey drawKey() const;

    // Every renderer that exists, on or off (the render system filters). Stable order of
    // creation.
    static const std::vector<Renderer*>& all();

protected:
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool screenSpace_ = false;

private:
    void enlist();
    std::size_t slot_ = 0;
    bool visible_ = false;
};

}  // namespace engine
