#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/raycast_hit2d.hpp"

namespace engine {
class GameObject;
class LineRenderer;
class Material;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A mirror a beam bounces on: each call traces the leg that leaves it, from the point the beam
// struck, and passes the beam on to the next mirror, a receiver or a water body (`target`).
// Tagged "Mirror". A mirror is visited at most once per trace and per reset, so a loop of
// mirrors or a stale cycle of targets ends.
class Mirror : public engine::Component {
public:
    static constexpr const char* kTag = "Mirror";

    static void describe(engine::TypeBuilder<Mirror>& t);

    void onFirstFrame() override;

    void Reflect(engine::Vector3 start, engine::Vector3 direction, float scrollSpeed,
                 std::uint32_t layerMask, engine::GameObject* hitEffect);
    void DangerReflect(engine::Vector3 start, engine::Vector3 direction, float scrollSpeed,
                       std::uint32_t layerMask, engine::GameObject* hitEffect,
                       const std::shared_ptr<engine::Material>& mat, int beamColor,
                       engine::Transform* respawnPoint);
    void IceReflect(engine::Vector3 start, engine::Vector3 direction, float scrollSpeed,
                    std::uint32_t layerMask, engine::GameObject* hitEffect,
                    const std::shared_ptr<engine::Material>& _iceMaterial);
    void Reset();

    // Already passed on in the trace running now.
    bool visitedInTrace() const;

    engine::Ref<engine::LineRenderer> laserLine;
    std::array<engine::RaycastHit2D, 4> hits{};
    engine::Ref<engine::GameObject> target;
    std::string mainTex = "_MainTex";
    float offset = 0.0f;
    std::string mirrorTag = "Mirror";
    std::string recieverTag = "LightReciever";
    std::string playerTag = "Player";

private:
    enum class Kind { Light, Danger, Ice };
    // Point 0, the scroll and the cast; the leg's hit, or null when it hits nothing.
    const engine::RaycastHit2D* Cast(engine::Vector3 start, engine::Vector3 direction,
                                     float scrollSpeed, std::uint32_t layerMask);
    void Trace(Kind kind, engine::Vector3 start, engine::Vector3 direction, float scrollSpeed,
               std::uint32_t layerMask, engine::GameObject* hitEffect,
               const std::shared_ptr<engine::Material>& mat, int beamColor,
               engine::Transform* respawnPoint);

    // The look of its own light legs, given back after a danger or ice leg borrowed the line.
    std::shared_ptr<engine::Material> lightMaterial_;
    std::uint64_t visitedTrace_ = 0;
    std::uint64_t resetPass_ = 0;
};

}  // namespace game
