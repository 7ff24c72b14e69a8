/*
 * Finds the object behind a touching collider, kills it and counts each success. Trigger and
 * collision entries both pass through victimOf(), which picks the object and checks the layer, and
 * then kill(), which offers it to the route before trying it as a Character. The route is one
 * static value shared by the zones.
 */
#include "kit/items/kill_on_touch.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/health.hpp"

namespace kit {

void KillOnTouch::describe(engine::TypeBuilder<KillOnTouch>& t) {
    t.field("targetLayers", &KillOnTouch::targetLayers_, "layer names it kills; empty for all");
}

KillOnTouch::Route& KillOnTouch::route_() {
    static Route r;
    return r;
}

engine::GameObject* KillOnTouch::victimOf(engine::Collider2D& other) const {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    engine::GameObject* who = body ? body->gameObject() : other.gameObject();
    if (!who)
        return nullptr;
    if (!targetLayers_.empty()) {
        const std::uint32_t mask = targetLayers_.mask(*this, "targetLayers");
        // The layer tested is that of the collider's own object, even when its body's object is
        // the victim. A layer number is a bit position: layer 3 passes when the mask contains 8,
        // since 8 >> 3 is 1.
        if (!((mask >> other.gameObject()->layer()) & 1u))
            return nullptr;
    }
    return who;
}

void KillOnTouch::onTriggerEnter2D(engine::Collider2D& other) {
    if (engine::GameObject* v = victimOf(other); v && kill(*v))
        ++kills_;
}

void KillOnTouch::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.otherCollider)
        return;
    if (engine::GameObject* v = victimOf(*collision.otherCollider); v && kill(*v))
        ++kills_;
}

bool KillOnTouch::kill(engine::GameObject& victim) {
    if (const Route& r = route_(); r && r(*this, victim))
        return true;
    Character* c = victim.getComponentInParent<Character>();
    if (!c || !c->alive())
        return false;
    if (Health* h = c->health()) {
        // An invulnerable figure walks through.
        if (h->invulnerable())
            return false;
        h->kill();
    }
    // Covers characters without Health, and skips the change when the health kill has already
    // ended the character's life.
    if (c->alive())
        c->setCondition(ConditionState::Dead);
    return true;
}

}  // namespace kit
