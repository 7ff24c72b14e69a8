#pragma once

#include "engine/core/component.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class PlayerController;

// Makes the player ride this object while standing on it: aboard when a collision begins with
// the player standing on it (or, still touching, once it stands), and handed to this object's
// grandparent once it stands on it no more; with no grandparent the player goes back to the
// scene's root. Going away, it lets its riders off where they are.
class ObjestSetChild : public engine::Component, public engine::ContactListener2D {
public:
    static void describe(engine::TypeBuilder<ObjestSetChild>& t);

    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onCollisionStay2D(const engine::Collision2D& collision) override;
    void onCollisionExit2D(const engine::Collision2D& collision) override;
    void onUpdate() override;
    void onDisable() override;
    void onBeforeDestroy() override;

    // Where a rider goes when it steps off: the parent of this object's parent, or null.
    engine::Transform* Grandparent() const;

private:
    PlayerController* standingFigure(const engine::Collision2D& collision) const;
};

}  // namespace game
