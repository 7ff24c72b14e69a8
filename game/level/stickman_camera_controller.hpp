#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "game/level/stickman_camera_event.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/events/event_bus.hpp"

namespace engine {
class Collider2D;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vcam {
class CameraConfiner;
class FramingTransposer;
class VirtualCamera;
}  // namespace vcam

namespace game {

class PlayerController;

// Sits on the level's virtual camera: follows the player, keeps the view inside the level's
// bounds collider, eases the zoom toward a value set by the player's top speed, and can look
// somewhere else for two seconds. Driven by StickmanCameraEvent and the kit's engine events.
class StickmanCameraController : public engine::Component,
                                 public kit::EventListener<StickmanCameraEvent>,
                                 public kit::EventListener<kit::EngineEvent> {
public:
    enum class PerspectiveZoomMethods { FieldOfView = 0, FramingTransposerDistance = 1 };

    static constexpr double kFocusSeconds = 2.0;

    static void describe(engine::TypeBuilder<StickmanCameraController>& t);

    bool FollowsPlayer() const { return _followsPlayer; }

    void onEvent(const StickmanCameraEvent& event) override;
    void onEvent(const kit::EngineEvent& event) override;
    void onCreate() override;
    void onFirstFrame() override;
    virtual void SetTarget(game::PlayerController* player);
    virtual engine::Routine FocusThenBack(engine::Ref<engine::Transform> target);
    virtual void StartFollowing();
    virtual void StopFollowing();
    void onLateUpdate() override;
    virtual void HandleZoom();
    virtual void PerformOrthographicZoom();
    virtual void PerformPerspectiveZoom();
    virtual void SetPerspectiveZoom(float zoom);
    virtual void TeleportCameraToTarget();
    virtual void SetPriority(int priority);
    void onEnable() override;
    void onDisable() override;

    // The zoom the speed rule aims at for the followed character, from these ranges.
    static float ZoomTarget(float characterSpeed, engine::Vector2 speedRange,
                            engine::Vector2 zoomRange);
    float CurrentZoom() const { return _currentZoom; }
    // The collider the confiner takes its box from (null when none).
    engine::Collider2D* ConfinerCollider() const;

    bool FollowsAPlayer = true;
    bool ConfineCameraToLevelBounds = true;
    engine::Vector2 CharacterSpeed{0.0f, 16.0f};
    engine::Ref<game::PlayerController> PlayerController;
    bool UseOrthographicZoom = true;
    engine::Vector2 OrthographicZoom{5.0f, 9.0f};
    float InitialOrthographicZoom = 5.0f;
    float OrthographicZoomSpeed = 0.4f;
    bool UsePerspectiveZoom = false;
    PerspectiveZoomMethods PerspectiveZoomMethod =
        PerspectiveZoomMethods::FramingTransposerDistance;
    engine::Vector2 PerspectiveZoom{10.0f, 15.0f};
    float InitialPerspectiveZoom = 5.0f;
    float PerspectiveZoomSpeed = 0.4f;
    bool InstantRepositionCameraOnRespawn = true;

protected:
    void SetConfinerCollider(engine::Collider2D* collider);
    // Copies the collider's box into the confiner; the collider may move or resize later.
    void RefreshConfiner();

    engine::Ref<vcam::VirtualCamera> _virtualCamera;
    engine::Ref<vcam::CameraConfiner> _confiner;
    engine::Ref<vcam::FramingTransposer> _framingTransposer;
    engine::Ref<engine::Collider2D> _confinerCollider;
    float _currentZoom = 5.0f;

private:
    bool _followsPlayer = false;
};

}  // namespace game
