#pragma once

#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

// A curve through (time, value) keys, cubic between keys with smooth tangents worked out from
// the neighbours, so authors only place points. Before the first key and after the last the
// end values hold. A curve of two keys is a straight line; one key is a constant; no keys
// evaluate to 0.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        bool operator==(const Key&) const = default;
    };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Key> keys);

    static AnimationCurve constant(float value);
    static AnimationCurve linear(float time0, float value0, float time1, float value1);

    std::span<const Key> keys() const { return keys_; }
    // Keeps the keys in time order; a key at the time of an existing one replaces it. Returns
    // the index the key landed at.
    int addKey(float time, float value);
    void clear() { keys_.clear(); }

    float evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;

private:
    float tangent(std::size_t i) const;

    std::vector<Key> keys_;
};

}  // namespace engine
