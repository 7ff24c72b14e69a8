/*
 * Starts one endless tween that turns the platform; `spinning_` keeps repeated calls to Rotate()
 * from adding a second one.
 */
#include "game/objects/spinning_platform.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

void SpinningPlatform::describe(engine::TypeBuilder<SpinningPlatform>& t) {
    t.field("clockwise", &SpinningPlatform::clockwise, "turn clockwise")
        .field("speed", &SpinningPlatform::speed, "quarter turns per second; 0 holds it still")
        .method("Rotate", &SpinningPlatform::Rotate);
}

void SpinningPlatform::Rotate() {
    // A quarter turn lasts 1 / speed: no speed is no turn, not a turn that never ends.
    if (spinning_ || !(speed > 0.0f) || !std::isfinite(speed))
        return;
    spinning_ = true;
    const float quarter = clockwise ? -90.0f : 90.0f;
    const float z = transform().eulerAngles().z;
    // Each incremental loop goes on from where the last ended, so the quarters add up to full
    // turns. At a speed of 0.5 a quarter takes 2 seconds and a full turn 8. Direction and speed
    // are read here once; later changes to the fields do not reach the running tween.
    tween::rotate(transform(), {0.0f, 0.0f, z + quarter}, 1.0f / speed)
        .setEase(engine::Ease::Linear)
        .setLoops(-1, tween::LoopType::Incremental);
}

}  // namespace game
