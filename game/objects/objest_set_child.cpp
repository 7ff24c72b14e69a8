#include "game/objects/objest_set_child.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/types/type_builder.hpp"
#include "game/characters/player_controller.hpp"

namespace game {

void ObjestSetChild::describe(engine::TypeBuilder<ObjestSetChild>& /*t*/) {}

engine::Transform* ObjestSetChild::Grandparent() const {
    engine::Transform* parent = transform().parent();
    return parent ? parent->parent() : nullptr;
}

PlayerController* ObjestSetChild::standingFigure(const engine::Collision2D& collision) const {
    if (!collision.gameObject || !collision.gameObject->compareTag("Player"))
        return nullptr;
    auto* figure = collision.gameObject->getComponentInParent<PlayerController>();
    if (!figure || figure->dead || figure->StandingOn.tryGet() != gameObject())
        return nullptr;
    return figure;
}

void ObjestSetChild::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (PlayerController* figure = standingFigure(collision))
        figure->RideOn(transform());
}

void ObjestSetChild::onCollisionStay2D(const engine::Collision2D& collision) {
    // The ground rays may find the object a frame after the contact begins; and a rider that
    // jumped and came down on it again is aboard once it stands.
    PlayerController* figure = standingFigure(collision);
    if (figure && figure->grounded && !figure->jumped)
        figure->RideOn(transform());
}

void ObjestSetChild::onCollisionExit2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Player"))
        return;
    auto* figure = collision.gameObject->getComponentInParent<PlayerController>();
    // Only its own rider: one that has already boarded something else stays there. Carried up,
    // the rider parts from the object for a step now and then while its feet still find it.
    if (figure && figure->Riding() == &transform() && figure->StandingOn.tryGet() != gameObject())
        figure->StopRiding(Grandparent());
}

void ObjestSetChild::onUpdate() {
    // A rider kept aboard by its feet when the contact ended gets off once they find it no more.
    for (int i = transform().childCount() - 1; i >= 0; --i) {
        engine::Transform* child = transform().child(i);
        auto* figure = child ? child->gameObject()->getComponent<PlayerController>() : nullptr;
        if (figure && figure->StandingOn.tryGet() != gameObject())
            figure->StopRiding(Grandparent());
    }
}

void ObjestSetChild::onDisable() {
    PlayerController::ReleaseRiders(transform());
}

void ObjestSetChild::onBeforeDestroy() {
    PlayerController::ReleaseRiders(transform());
}

}  // namespace game
