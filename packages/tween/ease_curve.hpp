#pragma once

#include <utility>
#include <vector>

namespace tween {

// A custom ease drawn as keys: cubic Hermite between neighbouring keys, flat outside them.
// Authored curves usually run from (0, 0) to (1, 1), but any values are allowed (a curve
// that ends at 0 makes a there-and-back tween).
class EaseCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        // Slopes (value per unit time) leaving the key to the left and to the right.
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    // Throws std::invalid_argument naming the key when the list is empty or times do not
    // increase.
    explicit EaseCurve(std::vector<Key> keys);
    // Keys through the points with smooth (centred-difference) tangents.
    static EaseCurve smooth(const std::vector<std::pair<float, float>>& points);
    // Straight segments between the points.
    static EaseCurve linear(const std::vector<std::pair<float, float>>& points);

    float evaluate(float t) const;
    float operator()(float t) const { return evaluate(t); }
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace tween
