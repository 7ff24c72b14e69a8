/*
 * Registers the background's scroll factor, origin and repeat flags under text names, so that code
 * working through the type's field table can reach them by name.
 */
#include "engine/tilemap/parallax_background.hpp"

namespace engine {

void ParallaxBackground::describe(TypeBuilder<ParallaxBackground>& t) {
    t.field("factor", &ParallaxBackground::factor, "1 moves with the world, 0 stays on screen")
        .field("origin", &ParallaxBackground::origin, "where the factors line up, world units")
        .field("repeatX", &ParallaxBackground::repeatX, "the picture repeats across")
        .field("repeatY", &ParallaxBackground::repeatY, "the picture repeats up and down");
}

}  // namespace engine
