#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/layer_names.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
class Collider2D;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {

// Kills what touches it, by trigger or by solid contact, on the target layers (all layers
// when none are named). Both handlers are virtual for zones that react differently.
//
// Killing goes first to the game's route, when the game set one: the game's own player and
// bots die through their own code, which the kit cannot know. Whatever the route leaves is
// killed as a kit character: through its health when it has one, else by its condition.
class KillOnTouch : public engine::Component, public engine::ContactListener2D {
public:
    // Returns true when it took care of the object.
    using Route = std::function<bool(KillOnTouch& zone, engine::GameObject& victim)>;

    static void describe(engine::TypeBuilder<KillOnTouch>& t);

    static void setRoute(Route route) { route_() = std::move(route); }
    static const Route& route() { return route_(); }

    const engine::LayerNames& targetLayers() const { return targetLayers_; }
    void setTargetLayers(engine::LayerNames names) { targetLayers_ = std::move(names); }
    int kills() const { return kills_; }

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    // The figure the collider belongs to, when it is on a target layer.
    engine::GameObject* victimOf(engine::Collider2D& other) const;
    // True when something was killed.
    virtual bool kill(engine::GameObject& victim);

private:
    static Route& route_();
    engine::LayerNames targetLayers_;
    int kills_ = 0;
};

}  // namespace kit
