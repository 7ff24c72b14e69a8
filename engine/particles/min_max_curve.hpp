#pragma once

#include "engine/math/animation_curve.hpp"

namespace engine {

// A particle value that is a constant, random between two constants, a curve, or random
// between two curves. Curves are read at a 0..1 time (the system's loop for start values, the
// particle's age for over-lifetime values) and scaled by curveMultiplier; `random` in [0, 1]
// picks between the two ends and is fixed per particle.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants, Curve, TwoCurves };

    Mode mode = Mode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curveMin;  // TwoCurves only
    AnimationCurve curveMax;  // the curve in Curve mode
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}  // NOLINT: assigning a number sets a constant

    static MinMaxCurve between(float min, float max);
    static MinMaxCurve fromCurve(AnimationCurve curve, float multiplier = 1.0f);
    static MinMaxCurve betweenCurves(AnimationCurve min, AnimationCurve max,
                                     float multiplier = 1.0f);

    float evaluate(float time, float random) const;
    // The largest value it can give over 0..1 time (sampled for curves).
    float maxValue() const;

    bool operator==(const MinMaxCurve&) const = default;
};

}  // namespace engine
