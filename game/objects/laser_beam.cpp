/*
 * Traces a beam towards an aim point at each physics step and lets the first object hit decide
 * what follows. A mirror carries the beam on, a receiver is lit by a light beam, the player is
 * struck by a danger beam, and anything else ends the path. `target` holds the mirror or receiver
 * currently fed, and is released once the beam ends on something else. The particles are then
 * fitted to the first leg as just drawn.
 */
#include "game/objects/laser_beam.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/random.hpp"
#include "game/objects/beam_looks.hpp"
#include "game/objects/beam_path.hpp"
#include "game/objects/light_reciever.hpp"
#include "game/objects/mirror.hpp"

namespace game {

void LaserBeam::describe(engine::TypeBuilder<LaserBeam>& t) {
    t.field("laserLine", &LaserBeam::laserLine, "the first leg")
        .field("scrollSpeed", &LaserBeam::scrollSpeed, "texture scroll per second, every leg")
        .field("direction", &LaserBeam::direction, "aim point: the beam goes towards it")
        .field("layerMask", &LaserBeam::layerMask, "layers the beam can hit")
        .field("hitEffect", &LaserBeam::hitEffect, "sparks where the path ends")
        .field("respawnPoint", &LaserBeam::respawnPoint)
        .enumField(
            "beamColor", &LaserBeam::beamColor,
            {{"Red", BeamColor::Red}, {"Blue", BeamColor::Blue}, {"Green", BeamColor::Green}},
            "a danger beam kills the figure of this swap order (Green: either)")
        .field("particleSystem", &LaserBeam::particleSystem, "particles along the first leg")
        .field("danger", &LaserBeam::danger, "deadly; false: a light beam for receivers")
        .field("mainTex", &LaserBeam::mainTex, "texture property that scrolls")
        .field("mirrorTag", &LaserBeam::mirrorTag)
        .field("recieverTag", &LaserBeam::recieverTag)
        .field("playerTag", &LaserBeam::playerTag);
}

void LaserBeam::onEnable() {
    // Physics steps run before first frames: the mask is ready before the first trace.
    mask_ = layerMask.mask(*this, "layerMask");
}

void LaserBeam::onFirstFrame() {
    if (auto* line = laserLine.tryGet()) {
        line->setPosition(0, transform().position());
        // The look follows the kind and colour a map gives, so it is chosen once they are set.
        if (!line->material())
            line->setMaterial(danger ? BeamLooks::Danger(beamColor) : BeamLooks::Light());
    }
}

void LaserBeam::onPhysicsStep() {
    // The line is optional: without it the beam still traces and acts, but the first leg is not
    // drawn and the particles are not adjusted.
    engine::LineRenderer* line = laserLine.tryGet();
    if (line)
        BeamPath::Scroll(*line, mainTex, scrollSpeed, offset);
    engine::GameObject* aim = direction.tryGet();
    if (!aim)
        return;
    // Kept alive to the end of the step, so the mirror calls and the particle update fall within
    // its scope.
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
    engine::GameObject* sparks = hitEffect.tryGet();
    auto* mirror = other->compareTag(mirrorTag) ? other->getComponent<Mirror>() : nullptr;
    // Tag and component are both needed. An object with the tag alone is treated like any other
    // obstacle.
    auto* reciever =
        other->compareTag(recieverTag) ? other->getComponent<LightReciever>() : nullptr;
    if (mirror) {
        BeamPath::Retarget(target, other);
        const engine::Vector3 bounced(BeamPath::Reflect(incoming, hit.normal));
        const engine::Vector3 start(hit.point.x, hit.point.y, 0.0f);
        // A danger leg takes its material, colour and respawn point along to the mirror; a light
        // leg is handed none of these.
        if (danger)
            mirror->DangerReflect(start, bounced, scrollSpeed, mask_, sparks,
                                  line ? line->material() : nullptr, static_cast<int>(beamColor),
                                  respawnPoint.tryGet());
        else
            mirror->Reflect(start, bounced, scrollSpeed, mask_, sparks);
    } else if (reciever && !danger) {
        // Light beams alone get here; a danger beam does not light a receiver. Active() returns at
        // once when already lit, so calling it at each step restarts nothing.
        BeamPath::Retarget(target, other);
        reciever->Active();
        BeamPath::MoveEffect(sparks, hit.point);
    } else if (other->compareTag(playerTag)) {
        // The figure stops a light beam as well: it takes no harm, but standing in the way
        // releases the mirror or receiver that was being fed.
        BeamPath::MoveEffect(sparks, hit.point);
        if (danger)
            BeamPath::DangerHit(beamColor, *other);
        if (target.tryGet())
            BeamPath::Release(target);
    } else {
        if (target.tryGet())
            BeamPath::Release(target);
        BeamPath::MoveEffect(sparks, hit.point);
    }
    // Comes last because it reads the end point written from this step's hit.
    FollowLeg();
}

// The particles start at the emitter and fly along the first leg, living about as long as they
// take to reach its end.
void LaserBeam::FollowLeg() {
    engine::ParticleSystem* particles = particleSystem.tryGet();
    engine::LineRenderer* line = laserLine.tryGet();
    if (!particles || !line)
        return;
    const engine::Vector3 a = line->getPosition(0);
    const engine::Vector3 b = line->getPosition(1);
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // `d` is a time, not a length: a leg of 3 units at speed 6 gives 0.5, so the lifetimes fall
    // between 0.4 and 0.5 s. The particle system's own start speed is not set here and has to
    // match kParticleSpeed for the particles to stop at the leg's end.
    const float d = std::sqrt(dx * dx + dy * dy) / kParticleSpeed;
    particles->main.startLifetime = engine::Random::range(0.8f * d, d);
    // Cones emit along their local +y.
    const float angle = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    // atan2 measures from +x, hence the quarter turn back: a leg to the right gives 0 - 90 = -90,
    // which turns +y onto +x, and a leg straight up gives 0.
    particles->transform().setRotation(engine::Quaternion::euler(0.0f, 0.0f, angle));
}

}  // namespace game
