#include "game/objects/mirror_rotation.hpp"

#include <algorithm>

#include "engine/core/transform.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

void MirrorRotation::describe(engine::TypeBuilder<MirrorRotation>& t) {
    t.field("connectMirror", &MirrorRotation::connectMirror, "the mirror it turns")
        .field("angleLimit", &MirrorRotation::angleLimit,
               "degrees the mirror turns at each end of the handle's travel");
}

void MirrorRotation::onUpdate() {
    engine::Vector3 at = transform().localPosition();
    const float x = std::clamp(at.x, -kTravel, kTravel);
    if (x != at.x) {
        at.x = x;
        transform().setLocalPosition(at);
    }
    if (auto* mirror = connectMirror.tryGet())
        mirror->setRotation(engine::Quaternion::euler(0.0f, 0.0f, -x * angleLimit));
}

}  // namespace game
