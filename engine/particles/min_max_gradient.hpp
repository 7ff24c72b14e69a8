#pragma once

#include <utility>

#include "engine/math/color.hpp"
#include "engine/math/gradient.hpp"

namespace engine {

// A particle colour that is one colour, random between two colours, a gradient, or random
// between two gradients. Switching mode keeps the other values, so a caller can update the
// two colours of a system without changing how it picks among them.
struct MinMaxGradient {
    enum class Mode { Color, TwoColors, Gradient, TwoGradients };

    Mode mode = Mode::Color;
    engine::Color color = engine::Color::white();
    engine::Color colorMin = engine::Color::white();
    engine::Color colorMax = engine::Color::white();
    engine::Gradient gradientMin;  // TwoGradients only
    engine::Gradient gradientMax;  // the gradient in Gradient mode

    MinMaxGradient() = default;
    MinMaxGradient(engine::Color c) : color(c) {}  // NOLINT: assigning a colour sets that mode
    MinMaxGradient(engine::Gradient g)             // NOLINT: assigning a gradient sets that mode
        : mode(Mode::Gradient), gradientMax(std::move(g)) {}

    static MinMaxGradient between(engine::Color min, engine::Color max);
    static MinMaxGradient betweenGradients(engine::Gradient min, engine::Gradient max);

    // `time` in 0..1 reads the gradients; `random` in [0, 1] picks between the two ends.
    engine::Color evaluate(float time, float random) const;

    bool operator==(const MinMaxGradient&) const = default;
};

}  // namespace engine
