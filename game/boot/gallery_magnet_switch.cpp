/*
 * Makes a touch pad that works once. Build puts the trigger and the switch on the map object and
 * the visible circle on a child; the first touch by the player during a session then starts the
 * magnet time, plays a sound and greys the circle.
 */
#include "game/boot/gallery_magnet_switch.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/level/marker_support.hpp"
#include "game/level/stickman_manager.hpp"

namespace game {

void GalleryMagnetSwitch::Build(engine::GameObject& o) {
    auto* box = o.addComponent<engine::BoxCollider2D>();
    box->setSize({1.0f, 1.0f});
    box->setTrigger(true);
    o.addComponent<GalleryMagnetSwitch>();
    engine::GameObject* pad = engine::GameObject::create("Pad", o.scene());
    pad->transform().setParent(&o.transform(), false);
    auto* r = pad->addComponent<engine::SpriteRenderer>();
    r->setSpriteName("circle");
    r->setColor({0.95f, 0.3f, 0.3f, 1.0f});
    // Scales the child alone, so the trigger on the parent keeps its 1 by 1 size.
    r->transform().setLocalScale({0.8f, 0.8f, 1.0f});
}

void GalleryMagnetSwitch::onTriggerEnter2D(engine::Collider2D& other) {
    if (used_ || !TaggedToucher(other, "Player"))
        return;
    if (StickmanManager* session = StickmanManager::Instance().tryGet()) {
        // Set only once a session is found, so a touch without one leaves the switch ready.
        used_ = true;
        session->PickedMagnet(kSeconds);
        PlayMarkerSound("sfx_pickup", transform().position());
        if (auto* r = gameObject()->getComponentInChildren<engine::SpriteRenderer>())
            r->setColor({0.55f, 0.55f, 0.6f, 1.0f});
    }
}

}  // namespace game
