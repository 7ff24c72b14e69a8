/*
 * Polls the button areas every frame and drives the caps and the path platform from the result.
 * The first area with a hit decides, and moveToEnd remembers whether the buttons are down. Down
 * and Up run only when that state changes, so the tweens, the platform order and the clip are
 * issued once per press or release and not once per frame.
 */
#include "game/objects/double_button_switch.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/objects/switch_cast.hpp"
#include "game/objects/trap_sound.hpp"
#include "kit/characters/character_controller.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

void DoubleButtonSwitch::describe(engine::TypeBuilder<DoubleButtonSwitch>& t) {
    t.field("collider2Ds", &DoubleButtonSwitch::collider2Ds,
            "the two buttons' areas, the first tested first (its own)")
        .field("buttons", &DoubleButtonSwitch::buttons, "the two caps (its own)")
        .field("movingPlatform", &DoubleButtonSwitch::movingPlatform, "the path platform held")
        .field("upLocal", &DoubleButtonSwitch::upLocal, "caps' local position released")
        .field("downLocal", &DoubleButtonSwitch::downLocal, "caps' local position pressed")
        .field("soundUpFX", &DoubleButtonSwitch::soundUpFX, "clip played on release")
        .field("soundDownFX", &DoubleButtonSwitch::soundDownFX, "clip played on press")
        .field("moveToEnd", &DoubleButtonSwitch::moveToEnd, "pressed")
        .field("targetLayers", &DoubleButtonSwitch::targetLayers, "what presses the buttons");
}

void DoubleButtonSwitch::onUpdate() {
    const std::uint32_t mask = targetLayers.mask(*this, "targetLayers");
    engine::RaycastHit2D hit;
    for (const engine::Ref<engine::BoxCollider2D>& ref : collider2Ds) {
        if (const engine::BoxCollider2D* area = ref.tryGet())
            hit = SwitchCast::Over(*area, mask);
        // Stopping here keeps the hit from being overwritten by an empty result from the next
        // area; a load on the first button would otherwise read as a release.
        if (hit)
            break;
    }
    // Reached with no hit only after every area came up empty, so leaving one button while the
    // other is loaded changes nothing.
    if (!hit) {
        if (moveToEnd)
            Up();
        return;
    }
    // A hit without a controller, such as a crate, goes straight on to the press. A walker off the
    // ground returns early and leaves the state as it is, so a hop on a held button does not send
    // the platform back.
    const kit::CharacterController* walker = SwitchCast::WalkerOf(hit).controller;
    if (walker && !walker->grounded())
        return;
    if (!moveToEnd)
        Down();
}

void DoubleButtonSwitch::MoveCaps(engine::Vector3 to) {
    for (const engine::Ref<engine::Transform>& ref : buttons) {
        if (engine::Transform* cap = ref.tryGet())
            tween::moveLocal(*cap, to, kCapSeconds);
    }
}

void DoubleButtonSwitch::Down() {
    // Set before the rest so the next frame's poll sees the buttons as already pressed.
    moveToEnd = true;
    MoveCaps(downLocal);
    if (kit::PathMovingPlatform* p = movingPlatform.tryGet())
        p->moveTowardsEnd();
    TrapSound::Play2D(soundDownFX, transform().position());
    engine::Log::debug("DoubleButtonSwitch '{}': pressed", gameObject()->name());
}

void DoubleButtonSwitch::Up() {
    moveToEnd = false;
    MoveCaps(upLocal);
    if (kit::PathMovingPlatform* p = movingPlatform.tryGet())
        p->moveTowardsStart();
    TrapSound::Play2D(soundUpFX, transform().position());
    engine::Log::debug("DoubleButtonSwitch '{}': released", gameObject()->name());
}

}  // namespace game
