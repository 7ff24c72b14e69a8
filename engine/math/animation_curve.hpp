#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

// A float over time through keys: cubic Hermite between neighbouring keys, held at the first
// and last key's value outside them. Keys added without tangents get smooth automatic ones
// (the slope between their neighbours; one-sided at the ends, so two keys give a straight
// line), recomputed whenever a key is added. No keys evaluate to 0. Particles, animation clips
// and custom tween eases all draw their curves with it.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
        bool autoTangents = true;
        bool operator==(const Key&) const = default;
    };

    AnimationCurve() = default;
    // Keys with automatic tangents.
    AnimationCurve(std::initializer_list<Key> keys);

    static AnimationCurve constant(float value);
    static AnimationCurve linear(float time0, float value0, float time1, float value1);
    // Authored (time, value) points: straight segments between them, or smooth automatic
    // tangents through them. Throws std::invalid_argument naming the key when there are none
    // or the times do not increase.
    static AnimationCurve linear(const std::vector<std::pair<float, float>>& points);
    static AnimationCurve smooth(const std::vector<std::pair<float, float>>& points);

    // Keys stay sorted by time; a key at the time of an existing one replaces it. Returns the
    // index the key landed at.
    int addKey(float time, float value);
    int addKey(float time, float value, float inTangent, float outTangent);
    void clear() { keys_.clear(); }

    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // Time of the last key; 0 without keys.
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    float evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;

private:
    int insert(Key key);
    void refreshAutoTangents();

    std::vector<Key> keys_;
};

}  // namespace engine
