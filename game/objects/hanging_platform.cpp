/*
 * Gives a hung physics body one diagonal shove on its first frame, so that it starts out swinging.
 */
#include "game/objects/hanging_platform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

void HangingPlatform::describe(engine::TypeBuilder<HangingPlatform>& t) {
    t.field("hangingPlatform", &HangingPlatform::hangingPlatform,
            "the hung body; its own when not set")
        .field("ForceOnStart", &HangingPlatform::ForceOnStart,
               "push up and to the left on the first frame");
}

void HangingPlatform::onFirstFrame() {
    // An unset reference falls back to the body on this same object; if there is none either,
    // nothing is pushed.
    if (!hangingPlatform)
        hangingPlatform = getComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* body = hangingPlatform.tryGet(); body && ForceOnStart != 0.0f)
        body->addForce({-ForceOnStart, ForceOnStart});
}

}  // namespace game
