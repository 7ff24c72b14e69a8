/*
 * Works out how far a parallax layer shifts for a given view centre, and the world rectangle a
 * camera sees.
 */
#include "engine/tilemap/parallax_background.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"

namespace engine {

void ParallaxBackground::describe(TypeBuilder<ParallaxBackground>& t) {
    t.field("factor", &ParallaxBackground::factor, "1 moves with the world, 0 stays on screen")
        .field("origin", &ParallaxBackground::origin, "where the factors line up, world units")
        .field("repeatX", &ParallaxBackground::repeatX, "the picture repeats across")
        .field("repeatY", &ParallaxBackground::repeatY, "the picture repeats up and down");
}

Vector2 ParallaxBackground::shift(Vector2 viewCentre) const {
    // With factor 0.5, a view 10 units right of the origin shifts the layer 5 units right.
    return {(1.0f - factor.x) * (viewCentre.x - origin.x),
            (1.0f - factor.y) * (viewCentre.y - origin.y)};
}

WorldRect ParallaxBackground::view(const Camera* camera) {
    if (camera == nullptr)
        return {};
    const Vector3 at = camera->transform().position();
    // A perspective view's height depends on distance, so it is taken at -at.z, which is 10 for a
    // camera at z -10.
    const float halfH =
        camera->orthographic() ? camera->orthographicSize() : camera->halfHeightAt(-at.z);
    const float halfW = halfH * camera->aspect();
    return {{at.x - halfW, at.y - halfH}, {at.x + halfW, at.y + halfH}};
}

}  // namespace engine
