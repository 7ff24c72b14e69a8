/*
 * Scrolls a texture by setting its material's offset each frame from the game clock. MaterialOf
 * looks the material up anew every time, so a renderer or material swapped during play is picked
 * up.
 */
#include "game/objects/fountain.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

void Fountain::describe(engine::TypeBuilder<Fountain>& t) {
    t.field("offset", &Fountain::offset, "the texture offset now (game seconds × scrollSpeed)")
        .field("scrollSpeed", &Fountain::scrollSpeed, "texture repeats per second")
        .field("mainTex", &Fountain::mainTex, "the material's texture slot to scroll")
        .field("horizontal", &Fountain::horizontal,
               "scroll along the texture's x (along a line), else its y");
}

engine::Material* Fountain::MaterialOf() const {
    // A mesh renderer without a material does not end the search; the line renderer is tried next.
    if (const auto* mesh = getComponent<engine::MeshRenderer>(); mesh && mesh->material())
        return mesh->material().get();
    if (const auto* line = getComponent<engine::LineRenderer>(); line && line->material())
        return line->material().get();
    return nullptr;
}

void Fountain::onUpdate() {
    // Computed from total time, not added up: at 10 seconds and speed 0.5 it is 5. Changing the
    // speed during play therefore makes the texture jump.
    offset = static_cast<float>(engine::Time::time()) * scrollSpeed;
    if (engine::Material* m = MaterialOf())
        m->setTextureOffset(
            mainTex, horizontal ? engine::Vector2{offset, 0.0f} : engine::Vector2{0.0f, offset});
}

}  // namespace game
