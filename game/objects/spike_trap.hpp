#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// One spike of a row: it sinks by `height` below where it rests and comes back, for ever, each
// way taking `duration`. Its blade carries the harm.
class Spike : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Spike>& t);

    // The endless stroke, for its row to run. The spike rests at local Y 0.
    engine::Routine StartTrap(float duration, float height);
    int strokes() const { return strokes_; }

private:
    int strokes_ = 0;
};

// A row of spikes that retract in turn: every spike strokes with a period of twice
// `trapCycleDuration`, started one after another `trapDelay` apart, so the row moves as a wave
// (starts spread over one period) or zigzags (neighbours half a period apart).
class SpikeTrap : public engine::Component {
public:
    enum class TrapMode { Wave = 0, ZigZag = 1 };

    static void describe(engine::TypeBuilder<SpikeTrap>& t);

    void onFirstFrame() override;

    // The start spacing for a row of `count` spikes.
    static float DelayFor(TrapMode mode, float cycle, int count);

    std::vector<engine::Ref<Spike>> spikes;
    float trapDelay = 0.0f;
    TrapMode mode = TrapMode::Wave;
    float trapCycleDuration = 1.0f;
    float height = 2.0f;

private:
    engine::Routine StartSpikes();
};

}  // namespace game
