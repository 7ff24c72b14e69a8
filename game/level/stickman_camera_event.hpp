#pragma once

#include "engine/core/ref.hpp"

namespace engine {
class Collider2D;
}

namespace game {

class PlayerController;

enum class StickmanCameraEventTypes {
    SetTargetCharacter = 0,
    SetConfiner = 1,
    StartFollowing = 2,
    StopFollowing = 3,
    ResetPriorities = 4,
};

// The level camera's own orders, sent on the kit's event bus.
struct StickmanCameraEvent {
    StickmanCameraEventTypes EventType = StickmanCameraEventTypes::SetTargetCharacter;
    engine::Ref<PlayerController> TargetCharacter;
    engine::Ref<engine::Collider2D> Bounds;

    // One record reused for every broadcast; listeners must not keep a reference to it.
    static StickmanCameraEvent e;

    static void Trigger(StickmanCameraEventTypes eventType,
                        PlayerController* targetCharacter = nullptr,
                        engine::Collider2D* bounds = nullptr);
};

}  // namespace game
