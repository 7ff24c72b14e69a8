#include "game/utilities/common/randomize.hpp"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "engine/util/random.hpp"

namespace Utilities::Common {

int Randomize::GetRandomIndexOfChances(const std::vector<int>& chances) {
    // Summed wide so that large tables cannot overflow; the draw itself is an int.
    long long total = 0;
    for (int chance : chances)
        total += chance;
    const int r =
        engine::Random::range(0, static_cast<int>(std::clamp<long long>(total, 0, INT_MAX)));

    long long sum = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        if (chances[i] <= 0)
            continue;
        sum += chances[i];
        if (r < sum)
            return static_cast<int>(i);
    }
    return 0;
}

}  // namespace Utilities::Common
