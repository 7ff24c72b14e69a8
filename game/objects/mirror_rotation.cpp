/*
 * Turns a mirror according to where a handle stands on its rail. Each update applies the pointer's
 * drag, clamps the handle's local x and derives the mirror's angle from it, so the mirror follows
 * whatever moved the handle. Drag may write a position beyond the rail's end and relies on the
 * clamp that comes after it.
 */
#include "game/objects/mirror_rotation.hpp"

#include <algorithm>

#include "engine/core/screen.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/render/camera.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/event_system.hpp"
#include "game/utilities/common/camera_helper.hpp"

namespace game {

void MirrorRotation::describe(engine::TypeBuilder<MirrorRotation>& t) {
    t.field("connectMirror", &MirrorRotation::connectMirror, "the mirror it turns")
        .field("angleLimit", &MirrorRotation::angleLimit,
               "degrees the mirror turns at each end of the handle's travel");
}

void MirrorRotation::onUpdate() {
    Drag();
    engine::Vector3 at = transform().localPosition();
    const float x = std::clamp(at.x, -kTravel, kTravel);
    // Written back only when out of range, so a handle within its rail isn't set again each frame.
    if (x != at.x) {
        at.x = x;
        transform().setLocalPosition(at);
    }
    // At the default limit of 45, x = 0.5 gives -22.5 degrees and x = -1 gives +45.
    if (auto* mirror = connectMirror.tryGet())
        mirror->setRotation(engine::Quaternion::euler(0.0f, 0.0f, -x * angleLimit));
}

namespace {

// A press on an on-screen control (the arrows, jump, pause) is the control's, not the handle's
// behind it.
bool OverControls(const engine::Input& input) {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!events)
        return false;
    const engine::Vector2 p = input.pointerPosition();
    // The y axis is flipped for the lookup: on a screen 1080 high, a pointer at y 100 is looked up
    // at 980.
    return events->raycast({p.x, static_cast<float>(engine::Screen::height()) - p.y}).has_value();
}

}  // namespace

void MirrorRotation::Drag() {
    const engine::Input* input = engine::Input::tryCurrent();
    const engine::Camera* camera = engine::Camera::main();
    if (!input || !camera || !input->pointerHeld()) {
        dragging_ = false;
        return;
    }
    const engine::Vector3 pointer =
        Utilities::Common::CameraHelper::MousePointToWorldPoint(*camera);
    // The handle's middle: its block stands on its point.
    const engine::Vector3 at = transform().position();
    if (input->pointerDown()) {
        const float dx = pointer.x - at.x;
        const float dy = pointer.y - (at.y + 0.25f);
        // Squares are compared, which saves a root: a press 0.3 across and 0.4 up gives 0.25,
        // within 0.36.
        dragging_ = dx * dx + dy * dy <= kGrabRadius * kGrabRadius && !OverControls(*input);
        // Keeping the offset stops the handle from jumping to centre itself under the pointer.
        grab_ = dx;
    }
    if (!dragging_)
        return;
    const engine::Transform* rail = transform().parent();
    const float railX = rail ? rail->position().x : 0.0f;
    engine::Vector3 local = transform().localPosition();
    // Taking off the parent's x gives a local x only while the parent is neither turned nor scaled
    // along the rail.
    local.x = pointer.x - grab_ - railX;
    transform().setLocalPosition(local);
}

}  // namespace game
