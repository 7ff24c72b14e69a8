/*
 * Passes coloured line segments to one replaceable callback; box is built from four calls to line,
 * and without a callback nothing is drawn.
 */
#include "engine/util/debug_draw.hpp"

namespace engine {
namespace {

DebugDraw::Sink& sink() {
    static DebugDraw::Sink s;
    return s;
}

}  // namespace

void DebugDraw::setSink(Sink s) {
    sink() = std::move(s);
}

bool DebugDraw::enabled() {
    return static_cast<bool>(sink());
}

void DebugDraw::line(Vector3 from, Vector3 to, Color color, float duration) {
    if (auto& s = sink())
        s({from, to, color, duration});
}

void DebugDraw::box(Vector3 c, Vector3 size, Color color, float duration) {
    if (!enabled())
        return;
    // Half extents: centre (5, 5) with size (4, 2) gives x from 3 to 7 and y from 4 to 6.
    Vector3 h = size * 0.5f;
    Vector3 a{c.x - h.x, c.y - h.y, c.z}, b{c.x + h.x, c.y - h.y, c.z};
    Vector3 d{c.x - h.x, c.y + h.y, c.z}, e{c.x + h.x, c.y + h.y, c.z};
    line(a, b, color, duration);
    line(b, e, color, duration);
    line(e, d, color, duration);
    line(d, a, color, duration);
}

}  // namespace engine
