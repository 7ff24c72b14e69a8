/*
 * Traces a beam towards an aim point at each physics step and acts on the first thing it hits: a
 * mirror sends the beam on, water freezes, and other objects just end it. `target` remembers the
 * mirror or water struck last, so that a change of object can release the old one. The mask worked
 * out on enabling serves the first leg and is handed on to the mirror.
 */
#include "game/objects/ice_laser_beam.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "game/level/stickman_water.hpp"
#include "game/objects/beam_looks.hpp"
#include "game/objects/beam_path.hpp"
#include "game/objects/mirror.hpp"

namespace game {

void IceLaserBeam::describe(engine::TypeBuilder<IceLaserBeam>& t) {
    t.field("laserLine", &IceLaserBeam::laserLine, "the first leg")
        .field("scrollSpeed", &IceLaserBeam::scrollSpeed, "texture scroll per second, every leg")
        .field("direction", &IceLaserBeam::direction, "aim point: the beam goes towards it")
        .field("layerMask", &IceLaserBeam::layerMask, "layers the beam can hit")
        .field("hitEffect", &IceLaserBeam::hitEffect, "sparks where the path ends")
        .field("respawnPoint", &IceLaserBeam::respawnPoint)
        .field("mainTex", &IceLaserBeam::mainTex, "texture property that scrolls")
        .field("mirrorTag", &IceLaserBeam::mirrorTag)
        .field("recieverTag", &IceLaserBeam::recieverTag);
}

void IceLaserBeam::onEnable() {
    // Physics steps run before first frames: the mask is ready before the first trace.
    mask_ = layerMask.mask(*this, "layerMask");
}

void IceLaserBeam::onFirstFrame() {
    if (auto* line = laserLine.tryGet()) {
        line->setPosition(0, transform().position());
        if (!line->material())
            line->setMaterial(BeamLooks::Ice());
    }
}

void IceLaserBeam::onPhysicsStep() {
    engine::LineRenderer* line = laserLine.tryGet();
    if (line)
        BeamPath::Scroll(*line, mainTex, scrollSpeed, offset);
    // Without an aim point nothing is traced, though the texture has already scrolled for this
    // step.
    engine::GameObject* aim = direction.tryGet();
    if (!aim)
        return;
    // Lives until the function returns, so its scope takes in the mirror call below.
    const BeamPath::TraceScope trace;
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = aim->transform().position();
    const engine::Vector2 incoming{to.x - from.x, to.y - from.y};
    hit = engine::Physics2D::raycast({from.x, from.y}, incoming, BeamPath::kCastDistance, mask_);
    if (!hit)
        return;
    if (line)
        line->setPosition(1, BeamPath::LegEnd(hit.point));
    engine::GameObject* other = hit.gameObject();
    auto* mirror = other->compareTag(mirrorTag) ? other->getComponent<Mirror>() : nullptr;
    if (mirror) {
        // The old object is known only through `target`, so it has to be released before `target`
        // is overwritten.
        if (target.tryGet() != other)
            BeamPath::ReleaseIce(target);
        target = other;
        // Called at each step, not just when the mirror changes, so the next leg follows a mirror
        // or emitter that moves.
        mirror->IceReflect({hit.point.x, hit.point.y, 0.0f},
                           engine::Vector3(BeamPath::Reflect(incoming, hit.normal)), scrollSpeed,
                           mask_, hitEffect.tryGet(), line ? line->material() : nullptr);
    } else if (auto* water = other->getComponent<StickmanWater>()) {
        if (target.tryGet() != other)
            BeamPath::ReleaseIce(target);
        target = other;
        // Freezing again would replay the sound and restart the ice's fade every step.
        if (!water->frozen)
            water->SetFrozen(true);
    } else {
        BeamPath::ReleaseIce(target);
        BeamPath::MoveEffect(hitEffect.tryGet(), hit.point);
    }
}

}  // namespace game
