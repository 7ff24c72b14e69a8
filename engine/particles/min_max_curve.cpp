/*
 * Builds and evaluates values that are fixed, ranged or curve-driven. The factories set a mode and
 * just the fields that mode reads, leaving the rest at their defaults. Evaluation then switches on
 * the mode, and maxValue calls it repeatedly for the curve modes.
 */
#include "engine/particles/min_max_curve.hpp"

#include <algorithm>
#include <utility>

namespace engine {

MinMaxCurve MinMaxCurve::between(float min, float max) {
    MinMaxCurve c;
    c.mode = Mode::TwoConstants;
    c.constantMin = min;
    c.constantMax = max;
    return c;
}

MinMaxCurve MinMaxCurve::fromCurve(AnimationCurve curve, float multiplier) {
    MinMaxCurve c;
    c.mode = Mode::Curve;
    // A lone curve lives in curveMax, the field evaluate reads in Curve mode.
    c.curveMax = std::move(curve);
    c.curveMultiplier = multiplier;
    return c;
}

MinMaxCurve MinMaxCurve::betweenCurves(AnimationCurve min, AnimationCurve max, float multiplier) {
    MinMaxCurve c;
    c.mode = Mode::TwoCurves;
    c.curveMin = std::move(min);
    c.curveMax = std::move(max);
    c.curveMultiplier = multiplier;
    return c;
}

float MinMaxCurve::evaluate(float time, float random) const {
    switch (mode) {
        case Mode::Constant:
            return constant;
        case Mode::TwoConstants:
            // `random` is not clamped, so a value outside [0, 1] leaves the range.
            return constantMin + (constantMax - constantMin) * random;
        case Mode::Curve:
            return curveMax.evaluate(time) * curveMultiplier;
        case Mode::TwoCurves: {
            const float lo = curveMin.evaluate(time);
            // The multiplier scales the blended result: ends 2 and 4, random 0.5 and multiplier 3
            // give 9.
            return (lo + (curveMax.evaluate(time) - lo) * random) * curveMultiplier;
        }
    }
    return constant;
}

float MinMaxCurve::maxValue() const {
    switch (mode) {
        case Mode::Constant:
            return constant;
        case Mode::TwoConstants:
            return std::max(constantMin, constantMax);
        case Mode::Curve:
        case Mode::TwoCurves: {
            constexpr int kSamples = 32;
            float best = evaluate(0.0f, 0.0f);
            for (int i = 0; i <= kSamples; ++i) {
                const float t = static_cast<float>(i) / kSamples;
                // The blend is linear in `random`, so its largest value at a given time lies at 0
                // or 1, whatever the multiplier's sign. Times are tried in steps of 1/32, so a
                // narrow peak between two steps can exceed the result.
                best = std::max({best, evaluate(t, 0.0f), evaluate(t, 1.0f)});
            }
            return best;
        }
    }
    return constant;
}

}  // namespace engine
