#pragma once

#include <string_view>

namespace kit {

enum class CharacterType { Player = 0, AI = 1 };

// Normal and Frozen characters are alive; only Normal ones act.
enum class ConditionState { Normal, Dead, Frozen };

enum class MovementState { Idle, Walking, Running, PushWall, Jumping, Falling };

enum class Facing { Left, Right };

std::string_view conditionStateName(ConditionState s);
std::string_view movementStateName(MovementState s);

}  // namespace kit
