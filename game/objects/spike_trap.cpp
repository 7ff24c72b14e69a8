/*
 * Runs a row of spikes from one trap. The first frame gathers the spikes, derives the spacing from
 * their number, and starts a routine that launches them in list order. Each spike then repeats its
 * own stroke independently, so the phase between neighbours comes only from when they were
 * started.
 */
#include "game/objects/spike_trap.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/ease.hpp"
#include "engine/types/type_builder.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

void Spike::describe(engine::TypeBuilder<Spike>&) {}

engine::Routine Spike::StartTrap(float duration, float height) {
    // Waits are measured from the stroke's start, so the period stays exact however the tweens
    // land on frames.
    const engine::Ref<Spike> self(this);
    // The spike is looked up again after each wait, so the loop ends once the reference no longer
    // yields it.
    while (Spike* me = self.tryGet()) {
        ++me->strokes_;
        engine::Transform& t = me->transform();
        // The callback runs after the downward tween, when the transform may be gone, so it holds
        // a reference instead of the raw pointer.
        const engine::Ref<engine::Transform> moved(&t);
        tween::moveLocalY(t, -height, duration)
            .setEase(engine::Ease::Linear)
            .onComplete([moved, duration] {
                if (engine::Transform* back = moved.tryGet())
                    tween::moveLocalY(*back, 0.0f, duration).setEase(engine::Ease::Linear);
            });
        // Covers the way down and the way back: a duration of 1 gives a period of 2 seconds.
        co_await engine::waitSeconds(2.0 * duration);
    }
}

void SpikeTrap::describe(engine::TypeBuilder<SpikeTrap>& t) {
    t.field("spikes", &SpikeTrap::spikes, "spikes besides those of the direct children")
        .field("trapDelay", &SpikeTrap::trapDelay, "set on the first frame from the mode")
        .enumField("mode", &SpikeTrap::mode, {"Wave", "ZigZag"}, "phase pattern of the row")
        .field("trapCycleDuration", &SpikeTrap::trapCycleDuration, "seconds of one stroke")
        .field("height", &SpikeTrap::height, "how far a spike sinks");
}

// With a cycle of 1 the period is 2. Four spikes in a wave start 0.5 apart, at 0, 0.5, 1 and 1.5;
// in a zigzag they start 1 apart, so every second spike is in step. A wave of no spikes gets 0
// instead of dividing by zero.
float SpikeTrap::DelayFor(TrapMode mode, float cycle, int count) {
    if (mode == TrapMode::ZigZag)
        return cycle;
    return count > 0 ? cycle * 2.0f / static_cast<float>(count) : 0.0f;
}

void SpikeTrap::onFirstFrame() {
    for (const auto& child : gameObject()->children()) {
        if (Spike* spike = child->getComponent<Spike>())
            spikes.emplace_back(spike);
    }
    // Must follow the gathering above, since the wave's spacing depends on the full count.
    trapDelay = DelayFor(mode, trapCycleDuration, static_cast<int>(spikes.size()));
    startRoutine(StartSpikes());
}

engine::Routine SpikeTrap::StartSpikes() {
    // Copied: the list may change while the row is being started.
    const std::vector<engine::Ref<Spike>> row = spikes;
    for (const engine::Ref<Spike>& ref : row) {
        if (Spike* spike = ref.tryGet())
            startRoutine(spike->StartTrap(trapCycleDuration, height));
        // The wait also runs for a spike that is gone, so those after it keep their place in the
        // pattern.
        co_await engine::waitSeconds(trapDelay);
    }
}

}  // namespace game
