/*
 * Carries light, danger and ice beams from mirror to mirror through one shared routine. Each entry
 * point passes its kind to Trace, which draws the leg, casts for the first hit other than this
 * mirror, and then either calls the next mirror or deals with the receiver, water or player
 * struck. `target` remembers what this mirror last fed, so that a change of aim can let go of it
 * and Reset can follow the chain. Stamps compared with the running trace or reset number stop
 * loops.
 */
#include "game/objects/mirror.hpp"

#include <span>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "game/level/stickman_water.hpp"
#include "game/objects/beam_color.hpp"
#include "game/objects/beam_path.hpp"
#include "game/objects/light_reciever.hpp"

namespace game {

namespace {

// Shared by all mirrors: the number of the latest reset, and how many Reset calls are nested at
// the moment. They are plain globals, so resets must stay on one thread.
std::uint64_t gResetPass = 0;
int gResetDepth = 0;

}  // namespace

void Mirror::describe(engine::TypeBuilder<Mirror>& t) {
    t.field("laserLine", &Mirror::laserLine, "the leg that leaves this mirror")
        .field("mainTex", &Mirror::mainTex, "texture property that scrolls")
        .field("mirrorTag", &Mirror::mirrorTag)
        .field("recieverTag", &Mirror::recieverTag)
        .field("playerTag", &Mirror::playerTag)
        .method("Reset", &Mirror::Reset);
}

void Mirror::onFirstFrame() {
    hits = {};
    // Has to be read before a danger or ice leg puts its own material on the line, or light legs
    // would later be drawn with that one.
    if (auto* line = laserLine.tryGet())
        lightMaterial_ = line->material();
}

bool Mirror::visitedInTrace() const {
    // Comparing numbers means no flag has to be cleared on every mirror after a trace.
    return visitedTrace_ == BeamPath::CurrentTrace();
}

void Mirror::Reflect(engine::Vector3 start, engine::Vector3 direction, float scrollSpeed,
                     std::uint32_t layerMask, engine::GameObject* hitEffect) {
    Trace(Kind::Light, start, direction, scrollSpeed, layerMask, hitEffect, nullptr, 0, nullptr);
}

void Mirror::DangerReflect(engine::Vector3 start, engine::Vector3 direction, float scrollSpeed,
                           std::uint32_t layerMask, engine::GameObject* hitEffect,
                           const std::shared_ptr<engine::Material>& mat, int beamColor,
                           engine::Transform* respawnPoint) {
    Trace(Kind::Danger, start, direction, scrollSpeed, layerMask, hitEffect, mat, beamColor,
          respawnPoint);
}

void Mirror::IceReflect(engine::Vector3 start, engine::Vector3 direction, float scrollSpeed,
                        std::uint32_t layerMask, engine::GameObject* hitEffect,
                        const std::shared_ptr<engine::Material>& _iceMaterial) {
    Trace(Kind::Ice, start, direction, scrollSpeed, layerMask, hitEffect, _iceMaterial, 0, nullptr);
}

// The result points into `hits`, so it holds only until this mirror casts again. The loop takes
// the first entry that isn't this mirror, which relies on the hits coming nearest first.
const engine::RaycastHit2D* Mirror::Cast(engine::Vector3 start, engine::Vector3 direction,
                                         float scrollSpeed, std::uint32_t layerMask) {
    engine::LineRenderer* line = laserLine.tryGet();
    if (line) {
        line->setPosition(0, start);
        BeamPath::Scroll(*line, mainTex, scrollSpeed, offset);
    }
    const int n = engine::Physics2D::raycast({start.x, start.y}, {direction.x, direction.y},
                                             std::span<engine::RaycastHit2D>(hits),
                                             BeamPath::kCastDistance, layerMask);
    // The cast starts on the mirror's own face.
    for (int i = 0; i < n; ++i) {
        if (hits[static_cast<std::size_t>(i)].gameObject() != gameObject())
            return &hits[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

void Mirror::Trace(Kind kind, engine::Vector3 start, engine::Vector3 direction, float scrollSpeed,
                   std::uint32_t layerMask, engine::GameObject* hitEffect,
                   const std::shared_ptr<engine::Material>& mat, int beamColor,
                   engine::Transform* respawnPoint) {
    // Opened before the trace number is read, and kept open until return, so it also encloses the
    // call to the next mirror.
    const BeamPath::TraceScope trace;
    visitedTrace_ = BeamPath::CurrentTrace();
    engine::LineRenderer* line = laserLine.tryGet();
    if (line) {
        // Light takes back the line's own material, while the other kinds borrow the caller's. It
        // is set only when it differs, as the same leg may be traced again and again.
        if (kind == Kind::Light) {
            if (lightMaterial_ && line->material() != lightMaterial_)
                line->setMaterial(lightMaterial_);
        } else if (line->material() != mat) {
            line->setMaterial(mat);
        }
    }
    const engine::RaycastHit2D* found = Cast(start, direction, scrollSpeed, layerMask);
    if (!found)
        return;
    const engine::RaycastHit2D& hit = *found;
    engine::GameObject* other = hit.gameObject();
    if (line)
        line->setPosition(1, BeamPath::LegEnd(hit.point));
    const engine::Vector3 bounced(BeamPath::Reflect({direction.x, direction.y}, hit.normal));
    const engine::Vector3 from(hit.point.x, hit.point.y, 0.0f);

    // An object with the mirror tag but no Mirror component leaves `next` null and is handled like
    // any other obstacle.
    auto* next = other->compareTag(mirrorTag) ? other->getComponent<Mirror>() : nullptr;
    // The leg up to the other mirror is already drawn by now; only the passing on stops.
    if (next && next->target.tryGet() == gameObject())
        return;  // two mirrors never feed each other back and forth
    if (next && !next->visitedInTrace()) {
        // Ice lets go of its old target through ReleaseIce, and only when the target changes.
        // Light and danger leave the change to Retarget.
        if (kind == Kind::Ice) {
            if (target.tryGet() != other)
                BeamPath::ReleaseIce(target);
            // Set before the call below, because the next mirror reads this field to see whether
            // its own leg would come straight back here.
            target = other;
            next->IceReflect(from, bounced, scrollSpeed, layerMask, hitEffect, mat);
        } else {
            BeamPath::Retarget(target, other);
            if (kind == Kind::Danger)
                next->DangerReflect(from, bounced, scrollSpeed, layerMask, hitEffect, mat,
                                    beamColor, respawnPoint);
            else
                next->Reflect(from, bounced, scrollSpeed, layerMask, hitEffect);
        }
        return;
    }
    // Only light switches a receiver on. A danger or ice beam that strikes one falls through to
    // the general ending below.
    if (kind == Kind::Light && !next && other->compareTag(recieverTag)) {
        if (auto* reciever = other->getComponent<LightReciever>()) {
            // This runs on each light trace that ends here, not just when the receiver is first
            // struck.
            BeamPath::Retarget(target, other);
            reciever->Active();
            // The sparks mark where the path ends, wherever that is now.
            BeamPath::MoveEffect(hitEffect, hit.point);
            return;
        }
    }
    if (kind == Kind::Ice && !next) {
        if (auto* water = other->getComponent<StickmanWater>()) {
            if (target.tryGet() != other)
                BeamPath::ReleaseIce(target);
            target = other;
            // Freezing again would replay the sound and restart the ice's fade every step.
            if (!water->frozen)
                water->SetFrozen(true);
            return;
        }
    }
    // The player is dealt with at once and isn't stored as the target, so a later Reset finds no
    // player to undo.
    if (kind == Kind::Danger && !next && other->compareTag(playerTag)) {
        BeamPath::MoveEffect(hitEffect, hit.point);
        BeamPath::DangerHit(static_cast<BeamColor>(beamColor), *other);
        return;
    }
    // Anything else, a mirror seen before in this trace included.
    if (kind == Kind::Ice)
        BeamPath::ReleaseIce(target);
    else if (target.tryGet())
        BeamPath::Release(target);
    BeamPath::MoveEffect(hitEffect, hit.point);
}

void Mirror::Reset() {
    // Only the outermost call takes a new number; nested calls share it. If A feeds B and B feeds
    // A, A is stamped 1, B is stamped 1, and the second call on A sees its own stamp and returns.
    if (gResetDepth == 0)
        ++gResetPass;
    if (resetPass_ == gResetPass)
        return;
    // Stamped before the chain is followed; stamping afterwards would let a cycle of targets
    // recurse without end.
    resetPass_ = gResetPass;
    ++gResetDepth;
    if (engine::GameObject* fed = target.tryGet()) {
        if (fed->compareTag(mirrorTag)) {
            if (auto* next = fed->getComponent<Mirror>())
                next->Reset();
        } else if (fed->compareTag(recieverTag)) {
            if (auto* reciever = fed->getComponent<LightReciever>())
                reciever->Inactive();
        }
    }
    // No return may be added between the increment and this line. The depth would then stay above
    // 0, no later reset would get a new number, and mirrors already stamped would return at once.
    --gResetDepth;
    if (auto* line = laserLine.tryGet()) {
        // With both ends on one point the leg has no length, so nothing of the beam remains to be
        // seen.
        line->setPosition(0, {});
        line->setPosition(1, {});
    }
}

}  // namespace game
