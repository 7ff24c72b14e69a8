#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layer_names.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/particles/particle.hpp"
#include "engine/physics/raycast_hit2d.hpp"
#include "kit/controller/kit_layers.hpp"

namespace engine {
class Animator;
class ParticleSystem;
class Renderer;
class Rigidbody2D;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {
class KillOnTouch;
}  // namespace kit

namespace skeleton {
class SkeletonRenderer;
}

namespace game {

// Moves the player's stick figure on a rigid body: horizontal speed straight from the input,
// a box cast for walls, three rays for the ground, an impulse for the jump. The level manager
// drives its death, respawn and skin; the finish calls its win pose. Bots derive from it and
// replace the per-frame update and the win.
//
// It also keeps the kit's view of the figure current (a kit Character with a fed controller on
// the same object), so kit pieces treat it as one of theirs.
class PlayerController : public engine::Component {
public:
    static constexpr const char* kPlayerId = "Player1";

    static void describe(engine::TypeBuilder<PlayerController>& t);

    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;

    // The kit's kill-on-touch zones kill the figure through this, the game's one kill path: a
    // PlayerEvent asks the level to run its death (respawn, lives); with no level listening
    // the figure dies alone.
    static bool RouteKitKill(kit::KillOnTouch& zone, engine::GameObject& victim);

    virtual void SetSkin(int skinId, bool playFeedback);
    // The skin SetSkin dresses in for `skinId`: the id itself, or skin 0 (else the table's
    // first) when the skin table lacks it.
    int WornSkinId(int skinId) const;
    void SetJump();
    void SetHorizontalInput(int direction);
    virtual void KillPlayer(bool fatal);
    virtual void Respawn(engine::Transform* respawnPoint);
    virtual void SetWin(int pose);
    void PlayDrops(float scale);

    // Riding: the figure's transform becomes a child of what carries it, so it moves with it.
    // A rider leaves at once when it jumps, dies or respawns, keeping its world pose. Carriers
    // are unscaled and upright, so the figure's facing (its local scale) keeps its meaning.
    void RideOn(engine::Transform& carrier);
    // Re-parents the figure under `to` (the scene's root when null), keeping its world pose.
    void StopRiding(engine::Transform* to = nullptr);
    engine::Transform* Riding() const;
    // Every figure riding `carrier` (its direct children) gets off: a carrier going away must
    // not take its riders with it.
    static void ReleaseRiders(engine::Transform& carrier);
    // Writes the figure's state into its animator again (after a controller change).
    void RefreshAnimator() const;

    // Sweeps a box against solid colliders of `mask` (triggers are not walls or ground); with
    // debug lines on it also draws the box, where it stopped and the hit normal.
    engine::RaycastHit2D BoxCast(engine::Vector2 origin, engine::Vector2 size, float angle,
                                 engine::Vector2 direction, float distance,
                                 std::uint32_t mask) const;
    // Degrees between up and v, negative to the left, so a particle turned by it points along
    // its flight.
    static float GetAngle(engine::Vector2 v);
    // Makes `buffer` exactly as long as the system's live particles and reads them into it.
    static void PrepareTable(const engine::ParticleSystem& system,
                             std::vector<engine::Particle>& buffer);

    // The layers of groundLayer as a mask, resolved when used so it follows the game's layer
    // numbers.
    std::uint32_t groundMask() const;
    // Whether the last wall check found something in front.
    bool wallAhead() const { return wallAhead_; }

    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<engine::Animator> animator;
    engine::Ref<skeleton::SkeletonRenderer> model;
    engine::Ref<engine::Renderer> renderer;
    // Configured per instance; read by the camera's zoom.
    float speed = 7.0f;
    // An impulse: the rise depends on the body's mass and gravity (see PlayerPrefab).
    float jumpForce = 14.35f;
    std::vector<engine::Ref<engine::ParticleSystem>> runParticle;
    engine::LayerNames groundLayer = kit::KitLayers::obstacles();
    float groundedCastLength = 0.9f;
    float frontCastLength = 0.25f;
    float frontCastHeight = 1.3f;
    float frontCastOffset = 0.1f;

    // Read by the level manager, markers and props.
    bool grounded = false;
    bool jumped = false;
    float disableGroundedRayAfterJump = 0.1f;
    float disableGroundedRayAfterJumptimer = 0.0f;
    bool isWin = false;
    // Set by each ground check that finds ground and kept while airborne: read it together
    // with grounded.
    engine::Ref<engine::GameObject> StandingOn;
    bool dead = false;

    engine::Ref<engine::ParticleSystem> DropParticles;
    std::vector<engine::Particle> _drops;
    int DropCount = 30;
    float RandDropLifetime = 1.0f;
    float RandDropSpeed = 0.8f;
    float _gravityModifier = 1.5f;

    // Clip names: content sounds or the built-in generated ones.
    std::string popSound = "sfx_pop";
    std::string deadSound = "sfx_death";
    std::string jumpSFX = "sfx_jump";
    std::string landingSFX = "sfx_land";

    // -1 to 1, this frame's.
    float horizontalInput = 0.0f;
    // Respawn points mark where the feet stand; the figure's own position is higher by this.
    float respawnHeight = 0.0f;

protected:
    void Move();
    void GroundCheck();
    // Reads the kit's input manager: horizontal input, and the jump button going down.
    void ReadInput();
    // Tells the kit character what the body did this frame.
    void FeedKit();
    void PlaySound(const std::string& clip, bool positional) const;
    void SetAnimatorFloat(const char* name, float value) const;
    void SetAnimatorBool(const char* name, bool value) const;

private:
    bool wallAhead_ = false;
    int winPose_ = -1;
};

}  // namespace game
