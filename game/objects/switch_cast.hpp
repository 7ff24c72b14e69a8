#pragma once

#include <cstdint>

#include "engine/physics/raycast_hit2d.hpp"

namespace engine {
class BoxCollider2D;
}  // namespace engine

namespace kit {
class CharacterController;
class CharacterHorizontalMovement;
}  // namespace kit

namespace game {

// How switches see what is on them: a box cast over a detection area (drawn in white with the
// kit's debug drawing), and the walker behind a hit.
class SwitchCast {
public:
    struct Walker {
        const kit::CharacterController* controller = nullptr;
        const kit::CharacterHorizontalMovement* movement = nullptr;
        // The walk's normalised horizontal speed when grounded, else 0.
        float speed() const;
    };

    // The area's world bounds cast along the area's up axis, as far as the bounds are high.
    static engine::RaycastHit2D Over(const engine::BoxCollider2D& area, std::uint32_t mask);
    static Walker WalkerOf(const engine::RaycastHit2D& hit);
};

}  // namespace game
