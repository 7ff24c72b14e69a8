/*
 * Picks a particle colour by mode, leaving time lookups to Gradient and blending to Color::lerp.
 * The factories fill only the fields their mode reads.
 */
#include "engine/particles/min_max_gradient.hpp"

#include <utility>

namespace engine {

MinMaxGradient MinMaxGradient::between(engine::Color min, engine::Color max) {
    MinMaxGradient g;
    g.mode = Mode::TwoColors;
    g.colorMin = min;
    g.colorMax = max;
    return g;
}

MinMaxGradient MinMaxGradient::betweenGradients(engine::Gradient min, engine::Gradient max) {
    MinMaxGradient g;
    g.mode = Mode::TwoGradients;
    g.gradientMin = std::move(min);
    g.gradientMax = std::move(max);
    return g;
}

engine::Color MinMaxGradient::evaluate(float time, float random) const {
    switch (mode) {
        case Mode::Color:
            return color;
        case Mode::TwoColors:
            // lerp clamps `random`, so the result stays between the two colours.
            return engine::Color::lerp(colorMin, colorMax, random);
        case Mode::Gradient:
            return gradientMax.evaluate(time);
        case Mode::TwoGradients:
            // Both gradients are read at the same time before blending, alpha included.
            return engine::Color::lerp(gradientMin.evaluate(time), gradientMax.evaluate(time),
                                       random);
    }
    // Reached only when mode holds none of the listed values.
    return color;
}

}  // namespace engine
