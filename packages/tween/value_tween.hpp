#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "engine/math/color.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "packages/tween/tween.hpp"

namespace tween {

// How a tweened type combines: value = add(start, scale(sub(end, start), progress)).
template <class T>
struct ValueOps {
    static T zero() { return T{}; }
    static T add(const T& a, const T& b) { return a + b; }
    static T sub(const T& a, const T& b) { return a - b; }
    static T scale(const T& a, float s) { return a * s; }
};

template <>
struct ValueOps<float> {
    static float zero() { return 0.0f; }
    static float add(float a, float b) { return a + b; }
    static float sub(float a, float b) { return a - b; }
    static float scale(float a, float s) { return a * s; }
};

// Colours move channel by channel, alpha included; values are not clamped on the way so that
// overshooting eases keep their shape.
template <>
struct ValueOps<engine::Color> {
    using C = engine::Color;
    static C zero() { return {0, 0, 0, 0}; }
    static C add(const C& a, const C& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static C sub(const C& a, const C& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static C scale(const C& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
};

// Rotations compose instead of adding: the change is the rotation from start to end the short
// way, and a fraction of it turns the same axis by that fraction of the angle.
template <>
struct ValueOps<engine::Quaternion> {
    using Q = engine::Quaternion;
    static Q zero() { return Q::identity(); }
    static Q add(const Q& a, const Q& b) { return (a * b).normalized(); }
    static Q sub(const Q& a, const Q& b) {
        Q d = b.inverse() * a;
        if (d.w < 0.0f)
            d = {-d.x, -d.y, -d.z, -d.w};
        return d.normalized();
    }
    static Q scale(const Q& q, float s) {
        float w = engine::mathf::clamp(q.w, -1.0f, 1.0f);
        float half = std::acos(w);
        float sinHalf = std::sin(half);
        if (sinHalf < 1e-6f)
            return Q::identity();
        engine::Vector3 axis{q.x / sinHalf, q.y / sinHalf, q.z / sinHalf};
        return Q::angleAxis(2.0f * half * engine::mathf::kRad2Deg * s, axis);
    }
};

// A tween of any value reached through a getter and a setter.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Ops = ValueOps<T>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), get_(std::move(getter)), set_(std::move(setter)), end_(end) {}

    // Blending: the end is an offset, and each update adds only its own step to whatever the
    // value is now, so that several blending tweens on one value add up.
    void setBlend(bool blend) { blend_ = blend; }

    bool makeFrom(bool relative) override {
        const T now = get_();
        from_ = true;
        fromValue_ = relative ? Ops::add(now, end_) : end_;
        end_ = now;
        set_(fromValue_);
        return true;
    }

protected:
    void capture() override {
        if (blend_) {
            change_ = end_;
            applied_ = Ops::zero();
            return;
        }
        if (from_) {
            start_ = fromValue_;
        } else {
            start_ = get_();
            if (relative())
                end_ = Ops::add(start_, end_);
        }
        change_ = Ops::sub(end_, start_);
    }

    void apply(float progress, float /*linear*/) override {
        if (blend_) {
            const T now = Ops::scale(change_, progress);
            set_(Ops::add(get_(), Ops::sub(now, applied_)));
            applied_ = now;
            return;
        }
        // The exact end at progress 1, not start + (end - start).
        set_(progress == 1.0f ? end_ : Ops::add(start_, Ops::scale(change_, progress)));
    }

private:
    Getter get_;
    Setter set_;
    T end_;
    T start_{};
    T change_{};
    T fromValue_{};
    T applied_{};
    bool from_ = false;
    bool blend_ = false;
};

}  // namespace tween
