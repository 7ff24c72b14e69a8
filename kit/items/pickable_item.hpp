#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
class Collider2D;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {

class Character;
class FeedbackPlayer;

// Something a figure picks by walking into it. A trigger enter records the touching collider
// and asks pickItem() of the figure (the object carrying the collider's body, or the collider's
// own object). Only an enter picks: staying inside never asks again.
//
// The base pick: when checkIfPickable(), play the feedbacks, send the pickable-item event,
// pick(), then hide. Each step is public so an item that must wait (for an ad, say) can run
// them itself later, in the same order.
class PickableItem : public engine::Component, public engine::ContactListener2D {
public:
    static void describe(engine::TypeBuilder<PickableItem>& t);

    // The collider that last came in, empty once it is gone.
    engine::Collider2D* touchingCollider() const;
    // The figure it belongs to.
    engine::GameObject* picker() const { return picker_.tryGet(); }
    // For an item that overrides pickItem(): who checkIfPickable() judges.
    void setPicker(engine::GameObject* p) { picker_ = p; }
    // The kit character on the picker, if any.
    Character* pickingCharacter() const;

    FeedbackPlayer* pickFeedbacks() const;
    void setPickFeedbacks(FeedbackPlayer* f);
    bool disableObjectOnPick() const { return disableObject_; }
    void setDisableObjectOnPick(bool on) { disableObject_ = on; }
    bool picked() const { return picked_; }

    virtual void pickItem(engine::GameObject* picker);
    // By default: the picker is a kit character that is alive, and its item picker (if it has
    // one) allows picking.
    virtual bool checkIfPickable();
    // What the item does for the picker; nothing in the base.
    virtual void pick(engine::GameObject* picker);

    void effects();
    void pickEvent(engine::GameObject* picker);
    // Switches the object off, or when told to keep it, its colliders and renderers.
    void hide();

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onFirstFrame() override;

private:
    bool disableObject_ = true;
    engine::Ref<FeedbackPlayer> feedbacks_;
    engine::Ref<engine::Collider2D> collider_;
    engine::Ref<engine::GameObject> picker_;
    bool picked_ = false;
};

}  // namespace kit
