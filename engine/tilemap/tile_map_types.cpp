/*
 * Makes ParallaxBackground available from the type registry under the name content uses for it.
 */
#include "engine/tilemap/tile_map_types.hpp"

#include "engine/tilemap/parallax_background.hpp"
#include "engine/types/type_registry.hpp"

namespace engine {

void registerTileMapTypes(TypeRegistry& registry) {
    registry.add<ParallaxBackground>("ParallaxBackground");
}

}  // namespace engine
