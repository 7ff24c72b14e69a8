#pragma once

#include <functional>

#include "engine/math/color.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

// Lines for seeing casts and shapes while developing. Off unless a renderer installs a sink;
// with none, drawing costs one branch.
class DebugDraw {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
        float duration;  // seconds to keep it on screen; 0 for this frame only
    };
    using Sink = std::function<void(const Line&)>;

    static void setSink(Sink sink);
    static bool enabled();
    static void line(Vector3 from, Vector3 to, Color color = Color::white(), float duration = 0.0f);
    static void ray(Vector3 from, Vector3 direction, Color color = Color::white(),
                    float duration = 0.0f) {
        line(from, from + direction, color, duration);
    }
    // An axis-aligned box around centre, in the z = centre.z plane.
    static void box(Vector3 centre, Vector3 size, Color color = Color::white(),
                    float duration = 0.0f);
};

}  // namespace engine
