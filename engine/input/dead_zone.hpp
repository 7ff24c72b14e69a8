#pragma once

#include "engine/math/vector2.hpp"

namespace engine {

// A stick inside the dead zone reads zero; beyond it the remaining travel is stretched back to
// [0, 1] so that movement starts smoothly at the edge instead of jumping. The direction is kept
// (radial), so diagonals are not snapped to the axes.
Vector2 radialDeadZone(Vector2 stick, float deadZone);
// The same for one axis (triggers), sign kept.
float axialDeadZone(float value, float deadZone);

}  // namespace engine
