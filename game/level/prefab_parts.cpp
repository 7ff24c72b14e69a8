/*
 * Makes the small pieces that prefab builders put together. Child creates an object under a
 * parent, while the other functions add one component to the object they are given and return it
 * for further setup. Rect is Shape with the plain white sprite, so the tint becomes the visible
 * colour.
 */
#include "game/level/prefab_parts.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

engine::GameObject* PrefabParts::Child(engine::GameObject& parent, const char* name,
                                       engine::Vector3 at) {
    engine::GameObject* o = engine::GameObject::create(name, parent.scene());
    o->transform().setParent(&parent.transform(), false);
    // Set after parenting, so the position is an offset from the parent and not a place in the
    // world.
    o->transform().setLocalPosition(at);
    return o;
}

engine::SpriteRenderer* PrefabParts::Rect(engine::GameObject& o, engine::Vector2 size,
                                          engine::Color color, int order) {
    return Shape(o, "white", size, color, order);
}

engine::SpriteRenderer* PrefabParts::Shape(engine::GameObject& o, const char* sprite,
                                           engine::Vector2 size, engine::Color color, int order) {
    auto* r = o.addComponent<engine::SpriteRenderer>();
    r->setSpriteName(sprite);
    // The drawn size comes from setSize, which leaves the object's scale, and so its children,
    // alone.
    r->setDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
    r->setSize(size);
    r->setColor(color);
    r->setSortingOrder(order);
    return r;
}

engine::BoxCollider2D* PrefabParts::Trigger(engine::GameObject& o, engine::Vector2 size,
                                            engine::Vector2 offset) {
    auto* box = o.addComponent<engine::BoxCollider2D>();
    box->setSize(size);
    box->setOffset(offset);
    // Contacts are reported but nothing is blocked.
    box->setTrigger(true);
    return box;
}

}  // namespace game
