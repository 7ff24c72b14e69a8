#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A jaw that slams down and springs back for ever: down to local Y -1 in 0.2 s, 0.3 s later up
// to 0 in 0.1 s, then 1.233 s of rest. The jaw carries the harm.
class BearTrap : public engine::Component {
public:
    static constexpr float kDropSeconds = 0.2f;
    static constexpr float kHoldSeconds = 0.3f;
    static constexpr float kRiseSeconds = 0.1f;
    static constexpr float kRestSeconds = 1.233f;
    static constexpr float kCycleSeconds = kHoldSeconds + kRestSeconds;
    static constexpr float kDownY = -1.0f;

    static void describe(engine::TypeBuilder<BearTrap>& t);

    void onFirstFrame() override { startRoutine(Snap()); }

    // Times the jaw has started down.
    int snaps() const { return snaps_; }

    engine::Ref<engine::Transform> thorn;

private:
    engine::Routine Snap();
    int snaps_ = 0;
};

}  // namespace game
