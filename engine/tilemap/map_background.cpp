/*
 * Draws one flat rectangle in the map's background colour over the main camera's whole view. Both
 * methods ask for the view afresh, so the rectangle follows the camera; draw() adds nothing for an
 * empty view or a colour with no opacity.
 */
#include "engine/tilemap/map_background.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/sprites.hpp"
#include "engine/tilemap/parallax_background.hpp"

namespace engine {

Bounds MapBackground::worldBounds() const {
    const WorldRect view = ParallaxBackground::view(Camera::main());
    const Vector2 size = view.size();
    return Bounds(Vector3(view.center()), Vector3(size.x, size.y, 0.0f));
}

void MapBackground::draw(DrawList& list) {
    const WorldRect view = ParallaxBackground::view(Camera::main());
    if (view.size() == Vector2{} || color_.a <= 0.0f)
        return;
    // A little past the view, so no edge shows on a rounded pixel.
    const Vector2 margin = view.size() * 0.01f;
    list.begin(Sprites::plainTexture(), drawKey());
    list.rect(view.min - margin, view.max + margin, Sprites::plainUv(), Sprites::plainUv(),
              Color32::from(color_));
}

}  // namespace engine
