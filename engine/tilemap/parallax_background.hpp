#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

// What an image layer of a map says about how its picture follows the camera. Kept on the
// background object for the camera work that scrolls it; nothing moves it yet.
class ParallaxBackground final : public Component {
public:
    static void describe(TypeBuilder<ParallaxBackground>& t);

    // 1 moves with the world, 0 stays fixed on screen, as Tiled's parallax factor.
    Vector2 factor{1.0f, 1.0f};
    // Where factors line up with the camera, world units (the map's parallax origin).
    Vector2 origin;
    bool repeatX = false;
    bool repeatY = false;
};

}  // namespace engine
