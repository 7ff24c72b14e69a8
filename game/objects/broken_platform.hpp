#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
class ParticleSystem;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A plank that crumbles under the player: landed on from above it trembles for `breakDelay`,
// falls apart (no collider, hidden) for `respawnDelay`, then grows back from nothing over 1 s.
// Touches from below or the side do nothing, and nothing starts a second break while one runs.
class BrokenPlatform : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kGrowFrom = 0.1f;
    static constexpr float kSoundDistance = 20.0f;
    // How hard the pieces tremble while the break waits.
    static constexpr float kTremble = 4.0f;
    static constexpr int kVibrato = 30;
    // How upright a contact's normal must be to count as a landing on top.
    static constexpr float kTopNormal = 0.5f;
    static constexpr float kRandomness = 20.0f;

    static void describe(engine::TypeBuilder<BrokenPlatform>& t);

    void onFirstFrame() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onCollisionStay2D(const engine::Collision2D& collision) override;

    void BreakPlatform();
    // Fallen apart and waiting to come back.
    bool collapsed() const;

    float breakDelay = 0.5f;
    float respawnDelay = 2.0f;
    engine::Ref<engine::ParticleSystem> breakEffect;
    bool shaking = false;
    std::string platformBreakingSound = "sfx_drop";
    std::string platformExplodeSound = "sfx_break";
    std::string platformAppearSound = "sfx_pop";
    engine::Ref<engine::Transform> sprite;

private:
    bool fromAbove(const engine::Collision2D& collision) const;
    void Collapse();
    void Return();
};

}  // namespace game
