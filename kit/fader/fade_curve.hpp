#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace kit {

// The kit's own named easing curves for fades (kept apart from the tween package so the kit
// depends on the engine only). Content names them as written here ("InOutCubic").
enum class FadeCurve {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
};

// Progress t in [0, 1] (clamped) to eased progress; every curve maps 0 to 0 and 1 to 1.
float evaluateFadeCurve(FadeCurve curve, float t);

std::string_view fadeCurveName(FadeCurve curve);
std::optional<FadeCurve> parseFadeCurve(std::string_view name);
std::span<const FadeCurve> allFadeCurves();

}  // namespace kit
