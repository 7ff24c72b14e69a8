#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector2.hpp"
#include "engine/tilemap/world_rect.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

class Camera;

// How a map layer follows the camera, as Tiled's parallax factor and an image layer's repeat
// settings say. The layer's TileLayerRenderer reads it each time it draws, so the layer moves
// with the camera of that very frame.
class ParallaxBackground final : public Component {
public:
    static void describe(TypeBuilder<ParallaxBackground>& t);

    // 1 moves with the world, 0 stays fixed on screen, as Tiled's parallax factor.
    Vector2 factor{1.0f, 1.0f};
    // Where factors line up with the camera, world units (the map's parallax origin).
    Vector2 origin;
    bool repeatX = false;
    bool repeatY = false;

    // How far the layer is drawn from where it lies, with the view centred at `viewCentre`.
    Vector2 shift(Vector2 viewCentre) const;
    // The main camera's view in world units; empty (min == max) without a camera.
    static WorldRect view(const Camera* camera);
};

}  // namespace engine
