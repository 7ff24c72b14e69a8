#pragma once

#include <vector>

namespace Utilities::Common {

class Randomize {
public:
    Randomize() = delete;

    // Index drawn with probability proportional to its weight; weights of 0 or less are never
    // drawn, and 0 comes back when nothing can be drawn.
    static int GetRandomIndexOfChances(const std::vector<int>& chances);
};

}  // namespace Utilities::Common
