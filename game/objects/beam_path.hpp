#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "game/objects/beam_color.hpp"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace game {

// The steps every beam leg shares: where a leg ends, how its texture scrolls, reflection,
// releasing what a leg fed, and the danger beam's kill.
class BeamPath {
public:
    // Every leg end (and the sparks) sits at this depth.
    static constexpr float kLegZ = 4.0f;
    static constexpr float kCastDistance = 100.0f;

    // One trace is one emitter's physics step; a mirror is visited at most once in it, so a
    // loop of mirrors ends instead of recursing. Nested scopes join the outer trace.
    class TraceScope {
    public:
        TraceScope();
        ~TraceScope();
        TraceScope(const TraceScope&) = delete;
        TraceScope& operator=(const TraceScope&) = delete;
    };
    static std::uint64_t CurrentTrace();

    static engine::Vector3 LegEnd(engine::Vector2 hit);
    static void Scroll(engine::LineRenderer& line, const std::string& mainTex, float scrollSpeed,
                       float& offset);
    static engine::Vector2 Reflect(engine::Vector2 incoming, engine::Vector2 normal);
    static void MoveEffect(engine::GameObject* effect, engine::Vector2 hit);

    // Stops feeding what `target` names: a mirror's chain darkens (its next mirror is reset or
    // its receiver switched off), a receiver goes dark. `target` is cleared.
    static void Release(engine::Ref<engine::GameObject>& target);
    // Feeding something new releases what was fed before, so a swept beam leaves no stale leg
    // or lit receiver behind.
    static void Retarget(engine::Ref<engine::GameObject>& target, engine::GameObject* next);
    // The ice chain's own release: only a mirror it fed is reset.
    static void ReleaseIce(engine::Ref<engine::GameObject>& target);

    // A danger beam of `color` reaching `hit` (tagged "Player"): kills the controlled figure
    // when the colour matches its swap order (Green any) and the level is not between a death
    // and the respawn. True when it asked for the kill.
    static bool DangerHit(BeamColor color, engine::GameObject& hit);
    static bool Kills(BeamColor color, int swapOrder) {
        return color == BeamColor::Green || static_cast<int>(color) == swapOrder;
    }
};

}  // namespace game
