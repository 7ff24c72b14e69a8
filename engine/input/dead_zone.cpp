/*
 * Removes small stick and trigger readings and rescales the rest to a full range, by length for a
 * stick and by absolute value for one axis.
 */
#include "engine/input/dead_zone.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 radialDeadZone(Vector2 stick, float deadZone) {
    const float m = stick.magnitude();
    deadZone = std::clamp(deadZone, 0.0f, 0.99f);
    // Written as a negation so that NaN also reads as zero; it keeps m above 0 for the division
    // below.
    if (!(m > deadZone))
        return Vector2::zero();
    // With a dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5.
    const float scaled = std::min(1.0f, (m - deadZone) / (1.0f - deadZone));
    return stick * (scaled / m);
}

float axialDeadZone(float value, float deadZone) {
    deadZone = std::clamp(deadZone, 0.0f, 0.99f);
    const float a = std::fabs(value);
    if (!(a > deadZone))
        return 0.0f;
    const float scaled = std::min(1.0f, (a - deadZone) / (1.0f - deadZone));
    return value < 0.0f ? -scaled : scaled;
}

}  // namespace engine
