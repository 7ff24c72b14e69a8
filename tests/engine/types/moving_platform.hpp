#pragma once

#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"
#include "tests/engine/types/platform.hpp"

namespace engine::test {

// Faster than a plain platform: its constructor, not its field table, says so.
class MovingPlatform : public Platform {
public:
    MovingPlatform() { speed = 4.0f; }

    static void describe(TypeBuilder<MovingPlatform>& t) {
        t.field("points", &MovingPlatform::points).method("Reverse", &MovingPlatform::reverse);
    }

    void reverse() { reversed = !reversed; }

    std::vector<Vector2> points{{0.0f, 0.0f}, {3.0f, 0.0f}};
    bool reversed = false;
};

}  // namespace engine::test
