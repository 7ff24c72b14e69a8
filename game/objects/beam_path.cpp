/*
 * Holds the shared beam steps as static functions; what a leg feeds stays in the Ref its owner
 * passes in. Retarget compares the old object with the new one and calls Release on a change,
 * which darkens mirrors and receivers down the chain. The only state kept here is the trace number
 * and its nesting depth, which TraceScope maintains.
 */
#include "game/objects/beam_path.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/level/stickman_level_manager.hpp"
#include "game/objects/light_reciever.hpp"
#include "game/objects/mirror.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_swap.hpp"

namespace game {

namespace {

std::uint64_t gTrace = 0;
int gTraceDepth = 0;

}  // namespace

BeamPath::TraceScope::TraceScope() {
    // Only the outermost scope takes a new number: at depth 0 the trace goes from 7 to 8, and a
    // scope opened inside that one still reads 8.
    if (gTraceDepth++ == 0)
        ++gTrace;
}

BeamPath::TraceScope::~TraceScope() {
    --gTraceDepth;
}

std::uint64_t BeamPath::CurrentTrace() {
    return gTrace;
}

engine::Vector3 BeamPath::LegEnd(engine::Vector2 hit) {
    return {hit.x, hit.y, kLegZ};
}

void BeamPath::Scroll(engine::LineRenderer& line, const std::string& mainTex, float scrollSpeed,
                      float& offset) {
    // Computed from the clock, not added up, so lines with the same speed stay in step: 2.5
    // seconds at speed 0.4 gives 1.0.
    offset = static_cast<float>(engine::Time::time()) * scrollSpeed;
    if (const auto& material = line.material())
        material->setTextureOffset(mainTex, {offset, 0.0f});
}

engine::Vector2 BeamPath::Reflect(engine::Vector2 incoming, engine::Vector2 normal) {
    // The normal must have length 1. A beam (1, -1) on a floor with normal (0, 1) has along = -1
    // and leaves as (1, 1).
    const float along = incoming.x * normal.x + incoming.y * normal.y;
    return {incoming.x - 2.0f * along * normal.x, incoming.y - 2.0f * along * normal.y};
}

void BeamPath::MoveEffect(engine::GameObject* effect, engine::Vector2 hit) {
    if (effect)
        effect->transform().setPosition(LegEnd(hit));
}

void BeamPath::Release(engine::Ref<engine::GameObject>& target) {
    if (engine::GameObject* fed = target.tryGet()) {
        if (auto* mirror = fed->getComponent<Mirror>()) {
            engine::GameObject* next = mirror->target.tryGet();
            if (auto* nextMirror = next ? next->getComponent<Mirror>() : nullptr) {
                // The next object is handled before the fed mirror's own Reset, while its link is
                // still known to be there.
                nextMirror->Reset();
                mirror->target = nullptr;
            } else if (auto* reciever = next ? next->getComponent<LightReciever>() : nullptr) {
                reciever->Inactive();
                mirror->target = nullptr;
            }
            mirror->Reset();
        } else if (auto* reciever = fed->getComponent<LightReciever>()) {
            reciever->Inactive();
        }
    }
    target = nullptr;
}

void BeamPath::Retarget(engine::Ref<engine::GameObject>& target, engine::GameObject* next) {
    // An unchanged target is left alone, so a steady beam doesn't switch its receiver off and on.
    if (target.tryGet() != next) {
        if (target.tryGet())
            Release(target);
        target = next;
    }
}

void BeamPath::ReleaseIce(engine::Ref<engine::GameObject>& target) {
    if (engine::GameObject* fed = target.tryGet()) {
        if (auto* mirror = fed->getComponent<Mirror>())
            mirror->Reset();
    }
    target = nullptr;
}

bool BeamPath::DangerHit(BeamColor color, engine::GameObject& hit) {
    auto* swap = hit.getComponentInParent<kit::CharacterSwap>();
    // Looked up through the parents, so a hit on a child collider still finds the figure. Red is 0
    // and matches order 0; Blue is 1 and matches order 1.
    if (!swap || !Kills(color, swap->order()))
        return false;
    StickmanLevelManager* level = StickmanLevelManager::Instance().tryGet();
    // A beam can rest on a figure for many steps; hits in this state ask for no further kill.
    if (!level || level->invulnerable)
        return false;
    level->KillPlayer(true);
    return true;
}

}  // namespace game
