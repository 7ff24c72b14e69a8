/*
 * Maps linear fade progress to eased progress and ties each curve to the name content uses for it.
 * ScreenFader calls evaluateFadeCurve on each update of a running fade and mixes its start and end
 * alpha by the result. Names go one way through a switch and the other way by searching kCurves
 * with that same switch, so both directions share one spelling. Nothing here keeps state between
 * calls.
 */
#include "kit/fader/fade_curve.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

// parseFadeCurve finds only what is listed here, so a new curve needs an entry and a larger count
// as well as its case in both switches. Too few entries would leave Linear in the spare slots.
constexpr std::array<FadeCurve, 13> kCurves = {
    FadeCurve::Linear,    FadeCurve::InQuad,    FadeCurve::OutQuad,    FadeCurve::InOutQuad,
    FadeCurve::InCubic,   FadeCurve::OutCubic,  FadeCurve::InOutCubic, FadeCurve::InSine,
    FadeCurve::OutSine,   FadeCurve::InOutSine, FadeCurve::InExpo,     FadeCurve::OutExpo,
    FadeCurve::InOutExpo,
};

}  // namespace

float evaluateFadeCurve(FadeCurve curve, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (curve) {
        case FadeCurve::Linear:
            return t;
        case FadeCurve::InQuad:
            return t * t;
        case FadeCurve::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case FadeCurve::InOutQuad:
            // The in-out curves join two mirrored halves at 0.5: here 0.25 gives 0.125 and 0.75
            // gives 1 - 0.5^2 / 2 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case FadeCurve::InCubic:
            return t * t * t;
        case FadeCurve::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case FadeCurve::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case FadeCurve::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case FadeCurve::OutSine:
            return std::sin(t * pi / 2.0f);
        case FadeCurve::InOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        // The exponential curves are pinned at the ends: 2^-10 is not quite 0.
        case FadeCurve::InExpo:
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case FadeCurve::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case FadeCurve::InOutExpo:
            if (t <= 0.0f || t >= 1.0f)
                return t;
            // At 0.25 this is 2^-5 / 2 = 0.015625, and at 0.75 its mirror, 0.984375.
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    }
    return t;
}

std::string_view fadeCurveName(FadeCurve curve) {
    switch (curve) {
        case FadeCurve::Linear:
            return "Linear";
        case FadeCurve::InQuad:
            return "InQuad";
        case FadeCurve::OutQuad:
            return "OutQuad";
        case FadeCurve::InOutQuad:
            return "InOutQuad";
        case FadeCurve::InCubic:
            return "InCubic";
        case FadeCurve::OutCubic:
            return "OutCubic";
        case FadeCurve::InOutCubic:
            return "InOutCubic";
        case FadeCurve::InSine:
            return "InSine";
        case FadeCurve::OutSine:
            return "OutSine";
        case FadeCurve::InOutSine:
            return "InOutSine";
        case FadeCurve::InExpo:
            return "InExpo";
        case FadeCurve::OutExpo:
            return "OutExpo";
        case FadeCurve::InOutExpo:
            return "InOutExpo";
    }
    return "?";
}

std::optional<FadeCurve> parseFadeCurve(std::string_view name) {
    for (FadeCurve c : kCurves) {
        if (fadeCurveName(c) == name)
            return c;
    }
    return std::nullopt;
}

// The span views a table that lives as long as the program, so callers may keep it.
std::span<const FadeCurve> allFadeCurves() {
    return kCurves;
}

}  // namespace kit
