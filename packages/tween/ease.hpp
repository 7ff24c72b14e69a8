#pragma once

#include <string_view>

namespace tween {

// The standard easing set. Each maps linear progress t in [0, 1] to eased progress; back and
// elastic overshoot outside [0, 1] on the way, every ease starts at 0 and ends at 1.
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

// What a tween uses unless told otherwise: counters and wheels slow down into their end value.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The back eases' overshoot (about 10% past the end).
inline constexpr float kBackOvershoot = 1.70158f;

// t outside [0, 1] is clamped.
float evaluate(Ease ease, float t);

// Names as content writes them: "linear", "outQuad", "inOutBounce" ...
std::string_view easeName(Ease ease);
// False when the name is unknown; `out` is left alone then.
bool parseEase(std::string_view name, Ease& out);

}  // namespace tween
