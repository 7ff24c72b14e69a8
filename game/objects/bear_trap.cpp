#include "game/objects/bear_trap.hpp"

#include "engine/math/ease.hpp"
#include "engine/types/type_builder.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

void BearTrap::describe(engine::TypeBuilder<BearTrap>& t) {
    t.field("thorn", &BearTrap::thorn, "the moving jaw");
}

engine::Routine BearTrap::Snap() {
    while (true) {
        // The jaw may be gone with its object; the rhythm goes on so a later one keeps time.
        if (engine::Transform* jaw = thorn.tryGet()) {
            ++snaps_;
            tween::moveLocalY(*jaw, kDownY, kDropSeconds);
        }
        co_await engine::waitSeconds(kHoldSeconds);
        if (engine::Transform* jaw = thorn.tryGet())
            tween::moveLocalY(*jaw, 0.0f, kRiseSeconds).setEase(engine::Ease::OutQuart);
        co_await engine::waitSeconds(kRestSeconds);
    }
}

}  // namespace game
