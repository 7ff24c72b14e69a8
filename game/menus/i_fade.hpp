#pragma once

#include "engine/core/component.hpp"

namespace game {

// A marker on objects that fade with their panel; it carries nothing.
class IFade : public engine::Component {};

}  // namespace game
