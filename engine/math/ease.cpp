/*
 * Maps progress from 0 to 1 onto an eased value by closed formulas, and translates between eases
 * and their text names. Most in-out curves are two scaled halves that meet at 0.5 in the middle.
 * One table serves name lookup, parsing and listing, while the formulas live in a separate switch,
 * so a new ease needs an entry in both.
 */
#include "engine/math/ease.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/math/mathf.hpp"

namespace engine {
namespace {

using mathf::kPi;

// Four parabolas of equal steepness, with their low points at 0, 0.75, 0.9375 and 0.984375. Since
// n is d squared, the first reaches 1 at t = 1/d; there the second gives 0.25 + 0.75 = 1 as well,
// so the pieces join without a jump. The last one ends at 1 for t = 1.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Power eases share one shape: in is t^n, out mirrors it, in-out joins the two halves.
float inPow(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
// The in curve turned about the centre: for n = 2, t = 0.5 gives 1 - 0.25 = 0.75.
float outPow(float t, int n) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(n));
}
float inOutPow(float t, int n) {
    // The factor 2^(n-1) brings the first half to 0.5 in the middle: for n = 3, 4 * 0.125 = 0.5.
    // The second half starts there at 1 - 1/2.
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * inPow(t, n)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(n)) / 2.0f;
}

// The order here is the order allEases reports. An ease without a row cannot be parsed, and
// easeName calls it "linear".
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "linear"},           {Ease::InSine, "inSine"},
    {Ease::OutSine, "outSine"},         {Ease::InOutSine, "inOutSine"},
    {Ease::InQuad, "inQuad"},           {Ease::OutQuad, "outQuad"},
    {Ease::InOutQuad, "inOutQuad"},     {Ease::InCubic, "inCubic"},
    {Ease::OutCubic, "outCubic"},       {Ease::InOutCubic, "inOutCubic"},
    {Ease::InQuart, "inQuart"},         {Ease::OutQuart, "outQuart"},
    {Ease::InOutQuart, "inOutQuart"},   {Ease::InQuint, "inQuint"},
    {Ease::OutQuint, "outQuint"},       {Ease::InOutQuint, "inOutQuint"},
    {Ease::InExpo, "inExpo"},           {Ease::OutExpo, "outExpo"},
    {Ease::InOutExpo, "inOutExpo"},     {Ease::InCirc, "inCirc"},
    {Ease::OutCirc, "outCirc"},         {Ease::InOutCirc, "inOutCirc"},
    {Ease::InBack, "inBack"},           {Ease::OutBack, "outBack"},
    {Ease::InOutBack, "inOutBack"},     {Ease::InElastic, "inElastic"},
    {Ease::OutElastic, "outElastic"},   {Ease::InOutElastic, "inOutElastic"},
    {Ease::InBounce, "inBounce"},       {Ease::OutBounce, "outBounce"},
    {Ease::InOutBounce, "inOutBounce"},
}};

}  // namespace

float evaluateEase(Ease ease, float t) {
    // The clamp also keeps the square roots of the circular eases from getting a negative
    // argument. Results may still leave 0 to 1, as the back and elastic eases overshoot.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    constexpr float c1 = kBackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    // One more than c1, so that the back cubic ends at c3 - c1 = 1.
    constexpr float c3 = c1 + 1.0f;
    // Sets the elastic wave: with t * 10 in the sine, one full swing takes 0.3 of the run. With t
    // * 20, c5 makes it 0.225.
    constexpr float c4 = 2.0f * kPi / 3.0f;
    constexpr float c5 = 2.0f * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return inPow(t, 2);
        case Ease::OutQuad:
            return outPow(t, 2);
        case Ease::InOutQuad:
            return inOutPow(t, 2);
        case Ease::InCubic:
            return inPow(t, 3);
        case Ease::OutCubic:
            return outPow(t, 3);
        case Ease::InOutCubic:
            return inOutPow(t, 3);
        case Ease::InQuart:
            return inPow(t, 4);
        case Ease::OutQuart:
            return outPow(t, 4);
        case Ease::InOutQuart:
            return inOutPow(t, 4);
        case Ease::InQuint:
            return inPow(t, 5);
        case Ease::OutQuint:
            return outPow(t, 5);
        case Ease::InOutQuint:
            return inOutPow(t, 5);
        // The exponential eases never reach their ends by formula; pin them.
        case Ease::InExpo:
            // Unpinned, t = 0 would give 2^-10, about 0.001.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f)
                return t;
            // Both halves give 0.5 in the middle, where the power of two is 1.
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Negative while t is below c1 / c3, which is the pull back before the start.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            // Equals 1 - InBack(1 - t), so it passes 1 and then settles on it.
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            // At t = 0.5 the first half is ((c2 + 1) - c2) / 2 = 0.5 and the second is (-1 + 2) /
            // 2 = 0.5, whatever the value of c2.
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) +
                          2.0f) /
                             2.0f;
        case Ease::InElastic:
            if (t <= 0.0f || t >= 1.0f)
                return t;
            // The offset 10.75 puts the sine at -1 when t reaches 1, so the curve runs into the
            // pinned end value without a step.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        case Ease::OutElastic:
            if (t <= 0.0f || t >= 1.0f)
                return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        case Ease::InOutElastic:
            if (t <= 0.0f || t >= 1.0f)
                return t;
            // In the middle the sine's angle is -1.125 * c5, a quarter turn back, so it is -1 and
            // both halves give 0.5.
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * c5)) /
                                  2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) *
                               std::sin((20.0f * t - 11.125f) * c5)) /
                                      2.0f +
                                  1.0f;
        case Ease::InBounce:
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // The first half runs the bounce backwards, from 1 - 2t = 1 down to 0, and the second
            // runs it forwards; each is scaled to half the height.
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that matches no case, such as one cast from an integer; it then acts
    // as linear.
    return t;
}

std::string_view easeName(Ease ease) {
    for (const auto& [e, name] : kNames) {
        if (e == ease)
            return name;
    }
    // An unlisted value gets the name of the curve evaluateEase falls back to.
    return "linear";
}

std::optional<Ease> parseEase(std::string_view name) {
    for (const auto& [e, n] : kNames) {
        // The match is exact, including case: "inSine" is found, "insine" is not.
        if (n == name)
            return e;
    }
    return std::nullopt;
}

std::span<const Ease> allEases() {
    // Filled from the table on the first call and kept static, because the returned span only
    // points at it.
    static const std::array<Ease, kNames.size()> all = [] {
        std::array<Ease, kNames.size()> out{};
        for (std::size_t i = 0; i < kNames.size(); ++i)
            out[i] = kNames[i].first;
        return out;
    }();
    return all;
}

}  // namespace engine
