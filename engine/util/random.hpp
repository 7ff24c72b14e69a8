#pragma once

#include <cstdint>

namespace engine {

// The engine's one random source. Seeded from the clock unless seed() is called (--seed).
// Thread-safe; the same seed replays the same sequence on any standard library.
class Random {
public:
    static void seed(std::uint64_t value);
    // Uniform float in [min, max], both ends included; min when max <= min.
    static float range(float min, float max);
    // Uniform int in [min, max); min when max <= min.
    static int range(int min, int max);
    // Uniform float in [0, 1].
    static float value();
};

}  // namespace engine
