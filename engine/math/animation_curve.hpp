#pragma once

#include <vector>

namespace engine {

// A float over time through keys: cubic Hermite between neighbouring keys, held at the first
// and last key's value outside them. Keys added without tangents get smooth automatic ones
// (the slope between their neighbours; one-sided at the ends, so two keys give a straight
// line), recomputed whenever a key is added.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
        bool autoTangents = true;
    };

    AnimationCurve() = default;

    // Keys stay sorted by time; a key at the time of an existing one replaces it.
    void addKey(float time, float value);
    void addKey(float time, float value, float inTangent, float outTangent);

    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // Time of the last key; 0 without keys.
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // 0 without keys.
    float evaluate(float time) const;

private:
    void insert(Key key);
    void refreshAutoTangents();

    std::vector<Key> keys_;
};

}  // namespace engine
