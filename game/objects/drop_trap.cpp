/*
 * Takes a block from a looping idle tremble, through a hard shake when the player enters the
 * trigger, to its fall. The end of the hard shake is the timer: its completion callback calls
 * Drop. Whether the block has fallen is read from the block itself, not from a flag kept here.
 */
#include "game/objects/drop_trap.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/level/marker_support.hpp"
#include "game/objects/trap_sound.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

void DropTrap::describe(engine::TypeBuilder<DropTrap>& t) {
    t.field("trap", &DropTrap::trap, "the block that falls")
        .field("dropDelay", &DropTrap::dropDelay, "seconds of hard shaking before the fall")
        .field("dropSFX", &DropTrap::dropSFX, "clip played as it falls")
        .field("maxDistanceSFX", &DropTrap::maxDistanceSFX, "how far that clip is heard");
}

void DropTrap::onFirstFrame() {
    engine::GameObject* block = trap.tryGet();
    if (!block)
        return;
    tween::ShakeOptions idle;
    idle.vibrato = kVibrato;
    idle.randomness = kRandomness;
    idle.fadeOut = true;
    tween::shakeRotation(block->transform(), kIdleSeconds, {0.0f, 0.0f, kIdleStrength}, idle)
        .setLoops(-1);
}

// The Rigidbody2D that Drop adds is the record of the fall, so a block that already carries one
// counts as fallen and Drop leaves it alone.
bool DropTrap::fallen() const {
    const engine::GameObject* block = trap.tryGet();
    return block && block->getComponent<engine::Rigidbody2D>() != nullptr;
}

void DropTrap::onTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* block = trap.tryGet();
    if (!block || !TaggedToucher(other, "Player"))
        return;
    // The hard shake replaces the idle one rather than adding to it.
    tween::kill(block->transform());
    tween::ShakeOptions hard;
    hard.vibrato = kVibrato;
    hard.randomness = kRandomness;
    hard.fadeOut = false;
    // The callback runs dropDelay seconds later, when this trap may be gone; the Ref then yields
    // null and nothing drops.
    engine::Ref<DropTrap> self(this);
    tween::shakeRotation(block->transform(), dropDelay, {0.0f, 0.0f, kDropStrength}, hard)
        .onComplete([self] {
            if (DropTrap* me = self.tryGet())
                me->Drop();
        });
}

void DropTrap::Drop() {
    engine::GameObject* block = trap.tryGet();
    if (!block || fallen())
        return;
    TrapSound::Play3D(dropSFX, transform().position(), maxDistanceSFX);
    block->addComponent<engine::Rigidbody2D>();
    engine::Log::debug("DropTrap '{}': falls", gameObject()->name());
}

}  // namespace game
