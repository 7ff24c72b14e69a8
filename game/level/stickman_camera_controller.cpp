/*
 * Steers one virtual camera: whom it follows, where it may go and how far it is zoomed. Requests
 * arrive as events on the bus, which onEnable joins and onDisable leaves, and end in the same
 * public methods other code can call. SetTarget only remembers the player, and StartFollowing
 * passes it on to the camera. Each late update then copies the confiner collider's box to the
 * confiner and eases the shared _currentZoom towards a value taken from the player's speed.
 */
#include "game/level/stickman_camera_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/mathf.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/types/type_builder.hpp"
#include "game/characters/player_controller.hpp"
#include "game/level/stickman_level_manager.hpp"
// The swap manager reads its character inline, so the full type comes first.
#include "kit/characters/character.hpp"
#include "kit/characters/character_swap_manager.hpp"
#include "kit/input/input_manager.hpp"
#include "packages/camera/camera_confiner.hpp"
#include "packages/camera/framing_transposer.hpp"
#include "packages/camera/virtual_camera.hpp"

namespace game {

using Types = StickmanCameraEventTypes;

void StickmanCameraController::describe(engine::TypeBuilder<StickmanCameraController>& t) {
    using C = StickmanCameraController;
    t.field("FollowsAPlayer", &C::FollowsAPlayer)
        .field("ConfineCameraToLevelBounds", &C::ConfineCameraToLevelBounds)
        .field("CharacterSpeed", &C::CharacterSpeed, "speed range mapped onto the zoom range")
        .field("UseOrthographicZoom", &C::UseOrthographicZoom)
        .field("OrthographicZoom", &C::OrthographicZoom, "size at the low and high speed")
        .field("InitialOrthographicZoom", &C::InitialOrthographicZoom)
        .field("OrthographicZoomSpeed", &C::OrthographicZoomSpeed)
        .field("UsePerspectiveZoom", &C::UsePerspectiveZoom)
        .enumField("PerspectiveZoomMethod", &C::PerspectiveZoomMethod,
                   {"FieldOfView", "FramingTransposerDistance"})
        .field("PerspectiveZoom", &C::PerspectiveZoom, "zoom at the low and high speed")
        .field("InitialPerspectiveZoom", &C::InitialPerspectiveZoom)
        .field("PerspectiveZoomSpeed", &C::PerspectiveZoomSpeed)
        .field("InstantRepositionCameraOnRespawn", &C::InstantRepositionCameraOnRespawn)
        .method("StartFollowing", &C::StartFollowing)
        .method("StopFollowing", &C::StopFollowing)
        .method("SetPriority", &C::SetPriority)
        .method("SetPerspectiveZoom", &C::SetPerspectiveZoom)
        .method("TeleportCameraToTarget", &C::TeleportCameraToTarget);
}

void StickmanCameraController::onEvent(const StickmanCameraEvent& event) {
    // A stop or start addressed to another character is not ours.
    auto forOther = [&] {
        game::PlayerController* named = event.TargetCharacter.tryGet();
        // An event that names nobody is meant for everyone, so only a named and different
        // character is turned away.
        return named && named != PlayerController.tryGet();
    };
    switch (event.EventType) {
        case Types::SetTargetCharacter:
            // This changes who is remembered, and with it whose speed drives the zoom; the camera
            // keeps its old follow target until StartFollowing runs.
            SetTarget(event.TargetCharacter.tryGet());
            break;
        case Types::SetConfiner:
            SetConfinerCollider(event.Bounds.tryGet());
            break;
        case Types::StartFollowing:
            if (!forOther())
                StartFollowing();
            break;
        case Types::StopFollowing:
            if (!forOther())
                StopFollowing();
            break;
        case Types::ResetPriorities:
            SetPriority(0);
            break;
    }
}

void StickmanCameraController::onEvent(const kit::EngineEvent& event) {
    auto manager = StickmanLevelManager::Instance();
    switch (event.type) {
        case kit::EngineEventType::Respawn:
            if (InstantRepositionCameraOnRespawn)
                TeleportCameraToTarget();
            break;
        case kit::EngineEventType::CharacterSwitch:
        case kit::EngineEventType::CharacterSwap:
            // Target first, then follow, since StartFollowing reads the stored player. Without a
            // level manager the target becomes null and the camera stays enabled with nothing to
            // follow.
            SetTarget(manager ? manager->playerController.tryGet() : nullptr);
            StartFollowing();
            break;
        case kit::EngineEventType::FocusThenBack:
            // Runs as a routine because it spans several frames; without a manager it gets an
            // empty target.
            startRoutine(
                FocusThenBack(manager ? manager->targetToFocus : engine::Ref<engine::Transform>()));
            break;
        default:
            break;
    }
}

void StickmanCameraController::onCreate() {
    _virtualCamera = getComponent<vcam::VirtualCamera>();
    _confiner = getComponent<vcam::CameraConfiner>();
    _framingTransposer = getComponent<vcam::FramingTransposer>();
    // A missing virtual camera counts as orthographic, the same choice HandleZoom makes, so the
    // starting zoom and the later steps use one scale.
    const bool orthographic = !_virtualCamera || _virtualCamera->orthographic();
    _currentZoom = orthographic ? InitialOrthographicZoom : InitialPerspectiveZoom;
}

void StickmanCameraController::onFirstFrame() {
    if (_confiner && ConfineCameraToLevelBounds) {
        auto manager = StickmanLevelManager::Instance();
        // Replaces bounds set when the camera was built. A null collider, from a missing manager
        // or one without a collider, clears the confiner.
        SetConfinerCollider(manager ? manager->BoundsCollider() : nullptr);
    }
    // The same initial value was put in _currentZoom by onCreate, so the first eased step starts
    // from what is on screen.
    if (UseOrthographicZoom && _virtualCamera)
        _virtualCamera->setOrthographicSize(InitialOrthographicZoom);
    if (UsePerspectiveZoom)
        SetPerspectiveZoom(InitialPerspectiveZoom);
}

void StickmanCameraController::SetTarget(game::PlayerController* player) {
    PlayerController = player;
}

// Shows another target for kFocusSeconds with swapping and input off, then gives the view back to
// the player. The target is a Ref, so it may be gone by the time it is read.
engine::Routine StickmanCameraController::FocusThenBack(engine::Ref<engine::Transform> target) {
    auto swaps = engine::GameObject::findObjectsOfType<kit::CharacterSwapManager>();
    auto inputs = engine::GameObject::findObjectsOfType<kit::InputManager>();
    for (auto* s : swaps)
        s->setSwapEnabled(false);
    for (auto* i : inputs) {
        // Movement is zeroed before detection stops; otherwise the last held direction could stay
        // in force with no new reading to replace it.
        i->setHorizontalMovement(0.0f);
        i->setInputDetectionActive(false);
    }
    // Sets the follow target directly and leaves the stored PlayerController alone, so the zoom
    // still follows the player's speed meanwhile.
    if (_virtualCamera)
        _virtualCamera->setFollow(target.tryGet());

    co_await engine::waitSeconds(kFocusSeconds);

    // The CharacterSwap handler above re-targets the player and follows it again.
    kit::EngineEvent::trigger(kit::EngineEventType::CharacterSwap);
    // Handles, since managers may have gone with their objects during the wait.
    for (auto* s : engine::GameObject::findObjectsOfType<kit::CharacterSwapManager>())
        s->setSwapEnabled(true);
    for (auto* i : engine::GameObject::findObjectsOfType<kit::InputManager>(true))
        i->setInputDetectionActive(true);
}

// With FollowsAPlayer off, start and stop are both ignored and the camera keeps the follow target
// it has. A null player is allowed: the camera is enabled but follows nothing.
void StickmanCameraController::StartFollowing() {
    if (!FollowsAPlayer)
        return;
    _followsPlayer = true;
    if (_virtualCamera) {
        game::PlayerController* p = PlayerController.tryGet();
        _virtualCamera->setFollow(p ? &p->transform() : nullptr);
        _virtualCamera->setEnabled(true);
    }
}

void StickmanCameraController::StopFollowing() {
    if (!FollowsAPlayer)
        return;
    _followsPlayer = false;
    if (_virtualCamera) {
        _virtualCamera->clearFollow();
        // Stopping also disables the virtual camera, so it has to be started again before it can
        // show anything.
        _virtualCamera->setEnabled(false);
    }
}

// Late in the frame the player and the collider have usually moved already, so the zoom and the
// bounds use this frame's values.
void StickmanCameraController::onLateUpdate() {
    RefreshConfiner();
    HandleZoom();
}

void StickmanCameraController::HandleZoom() {
    // The camera's projection picks the path, and the Use flags can still turn that path off.
    // Setting only a flag does not change the projection.
    if (!_virtualCamera || _virtualCamera->orthographic())
        PerformOrthographicZoom();
    else
        PerformPerspectiveZoom();
}

// Maps speed linearly from one range to the other, ignoring direction and treating speeds below
// the range as its low end. With speeds (0, 10) and zooms (5, 9), a speed of -5 gives 5 + 0.5 * 4
// = 7, and a speed of 20 gives 13.
float StickmanCameraController::ZoomTarget(float characterSpeed, engine::Vector2 speedRange,
                                           engine::Vector2 zoomRange) {
    const float s = std::max(std::abs(characterSpeed), speedRange.x);
    const float span = speedRange.y - speedRange.x;
    // Equal ends would divide by zero, so such a range means a fixed zoom at its low value.
    if (span == 0.0f)
        return zoomRange.x;
    // Not clamped: a character faster than the range zooms out further.
    return zoomRange.x + (s - speedRange.x) / span * (zoomRange.y - zoomRange.x);
}

void StickmanCameraController::PerformOrthographicZoom() {
    game::PlayerController* p = PlayerController.tryGet();
    if (!UseOrthographicZoom || !p)
        return;
    const float target = ZoomTarget(p->speed, CharacterSpeed, OrthographicZoom);
    // Each frame closes a share of the remaining gap. With a frame of 0.02 s and a zoom speed of 5
    // the share is 0.1, so going from 5 towards 9 gives 5.4, then 5.76: quick at first, then
    // slower.
    _currentZoom = engine::mathf::lerp(_currentZoom, target,
                                       engine::Time::deltaTime() * OrthographicZoomSpeed);
    if (_virtualCamera)
        _virtualCamera->setOrthographicSize(_currentZoom);
}

void StickmanCameraController::PerformPerspectiveZoom() {
    game::PlayerController* p = PlayerController.tryGet();
    if (!UsePerspectiveZoom || !p)
        return;
    const float target = ZoomTarget(p->speed, CharacterSpeed, PerspectiveZoom);
    _currentZoom =
        engine::mathf::lerp(_currentZoom, target, engine::Time::deltaTime() * PerspectiveZoomSpeed);
    // Uses the same easing as the orthographic path, but leaves the method switch to
    // SetPerspectiveZoom.
    SetPerspectiveZoom(_currentZoom);
}

// The number is a field of view in one case and a distance in the other, so the PerspectiveZoom
// range has to suit the chosen method. If the part it needs is missing, nothing happens.
void StickmanCameraController::SetPerspectiveZoom(float zoom) {
    switch (PerspectiveZoomMethod) {
        case PerspectiveZoomMethods::FieldOfView:
            if (_virtualCamera)
                _virtualCamera->setFieldOfView(zoom);
            break;
        case PerspectiveZoomMethods::FramingTransposerDistance:
            if (_framingTransposer)
                _framingTransposer->setCameraDistance(zoom);
            break;
    }
}

void StickmanCameraController::TeleportCameraToTarget() {
    game::PlayerController* p = PlayerController.tryGet();
    if (!p)
        return;
    const engine::Vector3 at = p->transform().position();
    engine::Vector3 here = transform().position();
    // Only x and y jump to the player; the camera keeps its own z, or it would end up in the
    // level's plane.
    transform().setPosition({at.x, at.y, here.z});
    // Done after the move, so that smoothing does not carry on from the place the camera left.
    if (_virtualCamera)
        _virtualCamera->resetDamping();
}

void StickmanCameraController::SetPriority(int priority) {
    if (_virtualCamera)
        _virtualCamera->setPriority(priority);
}

// Both subscriptions are paired with the ones dropped in onDisable; an event type added here needs
// its counterpart there. A disabled controller hears neither kind.
void StickmanCameraController::onEnable() {
    kit::EventBus::listen<StickmanCameraEvent>(this);
    kit::EventBus::listen<kit::EngineEvent>(this);
}

void StickmanCameraController::onDisable() {
    kit::EventBus::stopListening<StickmanCameraEvent>(this);
    kit::EventBus::stopListening<kit::EngineEvent>(this);
}

engine::Collider2D* StickmanCameraController::ConfinerCollider() const {
    return _confinerCollider.tryGet();
}

void StickmanCameraController::SetConfinerCollider(engine::Collider2D* collider) {
    // Stored even when there is no confiner, so ConfinerCollider still reports it.
    _confinerCollider = collider;
    if (!_confiner)
        return;
    // Null has to clear the bounds here, because RefreshConfiner returns early without a collider
    // and would leave the old ones in place.
    if (!collider)
        _confiner->clearBounds();
    RefreshConfiner();
}

void StickmanCameraController::RefreshConfiner() {
    vcam::CameraConfiner* confiner = _confiner.tryGet();
    engine::Collider2D* collider = _confinerCollider.tryGet();
    // If the collider disappears later on its own, the confiner keeps the last bounds it was
    // given.
    if (!confiner || !collider)
        return;
    // A box is read from its transform, which is current at once; other shapes report their
    // box from the physics side, which catches up at the next step.
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(collider)) {
        const engine::Transform& t = box->transform();
        const engine::Vector3 scale = t.lossyScale();
        const engine::Vector2 size = box->size();
        const engine::Vector2 offset = box->offset();
        // The offset is in the box's own units, so it is scaled before it is added. At x 10 with
        // offset 1 and scale -2 the centre lies at 8.
        const engine::Vector3 centre =
            t.position() + engine::Vector3(offset.x * scale.x, offset.y * scale.y, 0.0f);
        // A mirrored object has a negative scale, which would give a negative size: width 4 at
        // scale -2 has to become 8.
        confiner->setBounds(centre, {std::abs(size.x * scale.x), std::abs(size.y * scale.y), 0.0f});
    } else {
        confiner->setBounds(collider->bounds());
    }
}

}  // namespace game
