#pragma once

#include "kit/characters/character_horizontal_movement.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// The figure's walk as the kit sees it. Pushing against something beside it turns the walk
// into PushWall, except on top of a pushable block: there the block is what is pushed.
class StickmanMovement : public kit::CharacterHorizontalMovement {
public:
    static void describe(engine::TypeBuilder<StickmanMovement>& t);

protected:
    bool detectWalls() override;
};

}  // namespace game
