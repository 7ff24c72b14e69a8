#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// Running water: scrolls a texture of its renderer's material (a mesh's, else a line's) by
// game time, so it stops with the game's pause.
class Fountain : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Fountain>& t);

    void onUpdate() override;

    float offset = 0.0f;
    float scrollSpeed = 0.5f;
    std::string mainTex = "_MainTex";
    // A line's texture runs along it, so a jet scrolls along x.
    bool horizontal = true;

private:
    engine::Material* MaterialOf() const;
};

}  // namespace game
