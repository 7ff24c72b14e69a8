/*
 * Overwrites one static record and broadcasts it; arguments left at their null defaults clear the
 * target or bounds that the previous order carried, so nothing stale travels along.
 */
#include "game/level/stickman_camera_event.hpp"

#include "engine/physics/collider2d.hpp"
#include "game/characters/player_controller.hpp"
#include "kit/events/event_bus.hpp"

namespace game {

StickmanCameraEvent StickmanCameraEvent::e;

void StickmanCameraEvent::Trigger(StickmanCameraEventTypes eventType,
                                  PlayerController* targetCharacter, engine::Collider2D* bounds) {
    e.EventType = eventType;
    e.TargetCharacter = targetCharacter;
    e.Bounds = bounds;
    kit::EventBus::broadcast(e);
}

}  // namespace game
