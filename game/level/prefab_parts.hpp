#pragma once

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"

namespace engine {
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The pieces map prefabs are built from: children, plain painted shapes and trigger boxes.
class PrefabParts {
public:
    static engine::GameObject* Child(engine::GameObject& parent, const char* name,
                                     engine::Vector3 at = {});
    // A plain rectangle of the given size, centred on its object.
    static engine::SpriteRenderer* Rect(engine::GameObject& o, engine::Vector2 size,
                                        engine::Color color, int order);
    // A built-in sprite drawn `size` units large (sliced or tiled sprites stretch instead).
    static engine::SpriteRenderer* Shape(engine::GameObject& o, const char* sprite,
                                         engine::Vector2 size, engine::Color color, int order);
    static engine::BoxCollider2D* Trigger(engine::GameObject& o, engine::Vector2 size,
                                          engine::Vector2 offset = {});
};

}  // namespace game
