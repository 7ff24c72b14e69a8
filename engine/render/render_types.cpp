/*
 * Installs the sprite loader and registers the camera and renderer types by name. Renderer is
 * added ahead of the types that name it as their base.
 */
#include "engine/render/render_types.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/polygon_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprites.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/types/type_registry.hpp"

namespace engine {

void registerRenderTypes(TypeRegistry& registry) {
    // The RenderSystem constructor makes this call too; here it covers programs that only register
    // types.
    Sprites::installLoader();
    registry.add<Camera>("Camera");
    registry.add<Renderer>("Renderer");
    registry.add<SpriteRenderer, Renderer>("SpriteRenderer");
    registry.add<PolygonRenderer, Renderer>("PolygonRenderer");
    registry.add<LineRenderer, Renderer>("LineRenderer");
    registry.add<TextRenderer, Renderer>("TextRenderer");
}

}  // namespace engine
