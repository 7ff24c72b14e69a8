#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace engine {

// The one easing set: tweens, screen fades and skeleton keys all ease with it. Each maps
// linear progress t in [0, 1] to eased progress; back and elastic overshoot outside [0, 1] on
// the way, every ease starts at 0 and ends at 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The back eases' overshoot (about 10% past the end).
inline constexpr float kBackOvershoot = 1.70158f;

// t outside [0, 1] is clamped.
float evaluateEase(Ease ease, float t);

// Names as content writes them: "linear", "outQuad", "inOutBounce" ...
std::string_view easeName(Ease ease);
// Exact names only; nothing for an unknown one.
std::optional<Ease> parseEase(std::string_view name);
// Every ease, in declaration order.
std::span<const Ease> allEases();

}  // namespace engine
