#pragma once

#include <span>
#include <vector>

#include "engine/math/color.hpp"

namespace engine {

// Colour over a 0..1 range, from colour keys and alpha keys kept apart so fades can be
// authored without touching the hues. Between keys the channels blend linearly; outside them
// the end keys hold. Without colour keys the colour is white; without alpha keys alpha is 1.
class Gradient {
public:
    struct ColorKey {
        Color color;  // alpha ignored
        float time = 0.0f;
        bool operator==(const ColorKey&) const = default;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
        bool operator==(const AlphaKey&) const = default;
    };

    Gradient() = default;
    // From one colour to another, alphas included.
    static Gradient between(Color from, Color to);

    std::span<const ColorKey> colorKeys() const { return colorKeys_; }
    std::span<const AlphaKey> alphaKeys() const { return alphaKeys_; }
    // Keys are sorted by time here.
    void setKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);

    Color evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

}  // namespace engine
