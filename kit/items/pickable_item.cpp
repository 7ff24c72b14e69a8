/*
 * Handles the pick from a trigger enter through to hiding the item. The steps share picker_:
 * pickItem() stores it, and checkIfPickable() and pickingCharacter() read it from there. Code that
 * runs the steps itself therefore has to call setPicker() before the check.
 */
#include "kit/items/pickable_item.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/characters/character.hpp"
#include "kit/events/pickable_item_event.hpp"
#include "kit/feedback/feedback_player.hpp"
#include "kit/items/item_picker.hpp"

namespace kit {

void PickableItem::describe(engine::TypeBuilder<PickableItem>& t) {
    t.field("disableObjectOnPick", &PickableItem::disableObject_,
            "switch the object off when picked (else only its collider and renderers)")
        .field("pickFeedbacks", &PickableItem::feedbacks_);
}

FeedbackPlayer* PickableItem::pickFeedbacks() const {
    return feedbacks_.tryGet();
}

void PickableItem::setPickFeedbacks(FeedbackPlayer* f) {
    feedbacks_ = f;
}

engine::Collider2D* PickableItem::touchingCollider() const {
    return collider_.tryGet();
}

Character* PickableItem::pickingCharacter() const {
    engine::GameObject* p = picker_.tryGet();
    return p ? p->getComponentInParent<Character>() : nullptr;
}

void PickableItem::onFirstFrame() {
    // A feedback player next to the item is its pick feedback unless one was set.
    if (!feedbacks_)
        feedbacks_ = getComponent<FeedbackPlayer>();
}

void PickableItem::onTriggerEnter2D(engine::Collider2D& other) {
    // Kept even when the pick is then refused, since it records the touch and not the pick.
    collider_ = &other;
    engine::Rigidbody2D* body = other.attachedRigidbody();
    // A collider on a child object still leads to the figure, because the object that carries the
    // body is preferred.
    engine::GameObject* who = body ? body->gameObject() : other.gameObject();
    pickItem(who);
}

void PickableItem::pickItem(engine::GameObject* picker) {
    // Stored before the check, which takes no argument and judges picker_.
    picker_ = picker;
    if (!checkIfPickable())
        return;
    effects();
    pickEvent(picker);
    pick(picker);
    // Hiding comes last, so feedbacks, event and pick() run before the item is switched off.
    hide();
}

bool PickableItem::checkIfPickable() {
    engine::GameObject* p = picker_.tryGet();
    if (!p)
        return false;
    Character* c = pickingCharacter();
    if (!c || !c->alive())
        return false;
    // An item picker can only refuse here; without one, a living character is enough.
    if (auto* ip = p->getComponentInParent<ItemPicker>())
        return ip->allowsPicking();
    return true;
}

void PickableItem::pick(engine::GameObject*) {}

void PickableItem::effects() {
    if (FeedbackPlayer* f = feedbacks_.tryGet())
        f->play();
}

void PickableItem::pickEvent(engine::GameObject* picker) {
    picked_ = true;
    PickableItemEvent::trigger(gameObject(), picker);
}

void PickableItem::hide() {
    if (disableObject_) {
        gameObject()->setActive(false);
        return;
    }
    for (auto* c : gameObject()->getComponents<engine::Collider2D>())
        c->setEnabled(false);
    for (auto* r : gameObject()->getComponents<engine::Renderer>())
        r->setEnabled(false);
}

}  // namespace kit
