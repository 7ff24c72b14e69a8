/*
 * Sorts colour and alpha keys when they are set, then evaluates the two lists independently with
 * the same binary search. The search relies on that sorting, so keys must enter through setKeys.
 * The final colour takes its RGB from one list and its alpha from the other.
 */
#include "engine/math/gradient.hpp"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Index of the first key after `time` among keys sorted by time, and the blend towards it.
template <class K>
std::pair<std::size_t, float> locate(const std::vector<K>& keys, float time) {
    // A key exactly at `time` counts as passed: with keys at 0, 0.5 and 1, time 0.5 gives index 2
    // and blend 0.
    const auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const K& k) { return t < k.time; });
    const auto i = static_cast<std::size_t>(hi - keys.begin());
    // Before the first or past the last key there is no pair to blend, so callers must test for
    // both indices before reading keys[i].
    if (i == 0 || i == keys.size())
        return {i, 0.0f};
    const float span = keys[i].time - keys[i - 1].time;
    return {i, span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f};
}

}  // namespace

Gradient Gradient::between(Color from, Color to) {
    Gradient g;
    // The alphas need keys of their own because evaluate discards the alpha of colour keys.
    g.setKeys({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
    return g;
}

void Gradient::setKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) {
    // Stable sorting keeps keys that share a time in the given order, so two of them make a hard
    // step from the earlier to the later.
    std::stable_sort(colors.begin(), colors.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(),
                     [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
    colorKeys_ = std::move(colors);
    alphaKeys_ = std::move(alphas);
}

Color Gradient::evaluate(float time) const {
    Color out = Color::white();
    if (!colorKeys_.empty()) {
        const auto [i, s] = locate(colorKeys_, time);
        if (i == 0) {
            out = colorKeys_.front().color;
        } else if (i == colorKeys_.size()) {
            out = colorKeys_.back().color;
        } else {
            out = Color::lerp(colorKeys_[i - 1].color, colorKeys_[i].color, s);
        }
    }
    // Drops whatever alpha the colour keys blended to.
    out.a = 1.0f;
    if (!alphaKeys_.empty()) {
        const auto [i, s] = locate(alphaKeys_, time);
        if (i == 0) {
            out.a = alphaKeys_.front().alpha;
        } else if (i == alphaKeys_.size()) {
            out.a = alphaKeys_.back().alpha;
        } else {
            out.a = alphaKeys_[i - 1].alpha + (alphaKeys_[i].alpha - alphaKeys_[i - 1].alpha) * s;
        }
    }
    return out;
}

}  // namespace engine
