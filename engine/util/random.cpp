#include "engine/util/random.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <mutex>
#include <random>

namespace engine {
namespace {

struct RandomState {
    std::mutex mutex;
    std::mt19937_64 engine;
    bool seeded = false;
};

RandomState& state() {
    static RandomState s;
    return s;
}

std::mt19937_64& engineLocked(RandomState& s) {
    if (!s.seeded) {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        s.engine.seed(static_cast<std::uint64_t>(ticks));
        s.seeded = true;
    }
    return s.engine;
}

// Drawn by hand rather than through <random> distributions so a seed replays the same
// sequence with any standard library.
std::uint64_t below(std::mt19937_64& e, std::uint64_t bound) {
    // Rejects the top sliver of the range that would favour small results.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t x = e();
    while (x >= limit)
        x = e();
    return x % bound;
}

// 2^24 evenly spaced steps from 0 to 1 inclusive: as fine as a float near 1 can resolve.
double unitInclusive(std::mt19937_64& e) {
    constexpr std::uint64_t kSteps = (std::uint64_t{1} << 24) - 1;
    return static_cast<double>(below(e, kSteps + 1)) / static_cast<double>(kSteps);
}

}  // namespace

void Random::seed(std::uint64_t value) {
    RandomState& s = state();
    std::lock_guard lock(s.mutex);
    s.engine.seed(value);
    s.seeded = true;
}

float Random::range(float min, float max) {
    if (!(max > min))
        return min;
    RandomState& s = state();
    std::lock_guard lock(s.mutex);
    const double u = unitInclusive(engineLocked(s));
    // In double so max - min cannot overflow; clamped because rounding may step past an end.
    const double v = static_cast<double>(min) + u * (static_cast<double>(max) - min);
    return std::clamp(static_cast<float>(v), min, max);
}

int Random::range(int min, int max) {
    if (max <= min)
        return min;
    RandomState& s = state();
    std::lock_guard lock(s.mutex);
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(below(engineLocked(s), span)));
}

float Random::value() {
    return range(0.0f, 1.0f);
}

}  // namespace engine
