#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector3.hpp"
#include "packages/tween/offset_tween.hpp"
#include "packages/tween/tween.hpp"
#include "packages/tween/tween_handle.hpp"
#include "packages/tween/value_tween.hpp"

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

// Making tweens. Every function here starts the tween on the running Application's manager and
// returns its handle; options chain on the handle. Defaults: the package's default ease, one
// play, game time, no delay.
namespace tween {

// Hands a tween to the manager, targeting `target` (kill(target) finds it; its destruction
// ends the tween). A component target also links the tween to its object.
TweenHandle start(std::shared_ptr<Tween> tween, const engine::Object* target = nullptr);

// Any value through a getter and a setter: float, Vector2, Vector3, Color or Quaternion
// (rotations the short way). Unlinked unless setLink() names an owner.
template <class T>
TweenHandle to(std::type_identity_t<std::function<T()>> getter,
               std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration) {
    return start(
        std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}

// Like to(), but `delta` is added step by step to whatever the value is then, so that several
// of these on one value add up.
template <class T>
TweenHandle blendBy(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, T delta,
                    float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), delta, duration);
    t->setBlend(true);
    return start(std::move(t));
}

// Colours and alpha of anything that has a colour. The alpha form keeps the colour's other
// channels as they are at each update.
TweenHandle tweenColor(std::function<engine::Color()> getter,
                       std::function<void(const engine::Color&)> setter, engine::Color end,
                       float duration);
TweenHandle tweenAlpha(std::function<engine::Color()> getter,
                       std::function<void(const engine::Color&)> setter, float endAlpha,
                       float duration);

// Shortcuts for engine objects with a colour (color()/setColor()) or an alpha
// (alpha()/setAlpha()): sprites, UI images and texts, canvas groups get them by having those
// members, with nothing to add here. Other properties (a UI rectangle's anchored position or
// size) take a few lines on to<Vector2>(getter, setter, end, duration).setLink(rect), the way
// color() below is written.
template <class T>
concept ColorTarget = std::derived_from<T, engine::Object> && requires(T& t, engine::Color c) {
    { t.color() } -> std::convertible_to<engine::Color>;
    t.setColor(c);
};
template <class T>
concept AlphaTarget = std::derived_from<T, engine::Object> && requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.setAlpha(a);
};

template <ColorTarget T>
TweenHandle color(T& target, engine::Color end, float duration) {
    engine::Ref<T> ref(&target);
    auto t = std::make_shared<ValueTween<engine::Color>>([ref] { return ref->color(); },
                                                         [ref](const engine::Color& c) {
                                                             if (T* p = ref.tryGet())
                                                                 p->setColor(c);
                                                         },
                                                         end, duration);
    return start(std::move(t), &target);
}

template <ColorTarget T>
TweenHandle fade(T& target, float alpha, float duration) {
    engine::Ref<T> ref(&target);
    auto t = std::make_shared<ValueTween<float>>([ref] { return ref->color().a; },
                                                 [ref](const float& a) {
                                                     if (T* p = ref.tryGet())
                                                         p->setColor(p->color().withAlpha(a));
                                                 },
                                                 alpha, duration);
    return start(std::move(t), &target);
}

template <AlphaTarget T>
requires(!ColorTarget<T>) TweenHandle fade(T& target, float alpha, float duration) {
    engine::Ref<T> ref(&target);
    auto t = std::make_shared<ValueTween<float>>([ref] { return ref->alpha(); },
                                                 [ref](const float& a) {
                                                     if (T* p = ref.tryGet())
                                                         p->setAlpha(a);
                                                 },
                                                 alpha, duration);
    return start(std::move(t), &target);
}

// Transform position: world, local, and single axes of either.
// UI rectangles: the pivot's place relative to its anchors, and the size beyond the anchors'
// span.
TweenHandle anchorPos(engine::RectTransform& rect, engine::Vector2 end, float duration);
TweenHandle sizeDelta(engine::RectTransform& rect, engine::Vector2 end, float duration);

TweenHandle move(engine::Transform& t, engine::Vector3 end, float duration);
TweenHandle moveLocal(engine::Transform& t, engine::Vector3 end, float duration);
TweenHandle moveX(engine::Transform& t, float end, float duration);
TweenHandle moveY(engine::Transform& t, float end, float duration);
TweenHandle moveZ(engine::Transform& t, float end, float duration);
TweenHandle moveLocalX(engine::Transform& t, float end, float duration);
TweenHandle moveLocalY(engine::Transform& t, float end, float duration);
TweenHandle moveLocalZ(engine::Transform& t, float end, float duration);

// Transform rotation to Euler angles (degrees), world or local: the short way round, or by
// exactly the given angles with setRelative(). rotateBy turns by `delta` and blends (see
// RotationTween), so concurrent turns add up and turns beyond 360 degrees are kept.
TweenHandle rotate(engine::Transform& t, engine::Vector3 endEuler, float duration);
TweenHandle rotateLocal(engine::Transform& t, engine::Vector3 endEuler, float duration);
TweenHandle rotateBy(engine::Transform& t, engine::Vector3 deltaEuler, float duration,
                     engine::Space space = engine::Space::Self);

// Local scale.
TweenHandle scale(engine::Transform& t, float uniform, float duration);
TweenHandle scale(engine::Transform& t, engine::Vector3 end, float duration);
TweenHandle scaleX(engine::Transform& t, float end, float duration);
TweenHandle scaleY(engine::Transform& t, float end, float duration);
TweenHandle scaleZ(engine::Transform& t, float end, float duration);

// Shakes and punches of the local pose; formulas in shake_tween.hpp and punch_tween.hpp.
// Rotation strengths and punches are Euler degrees.
struct ShakeOptions {
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
};
TweenHandle shake(engine::Transform& t, PoseChannel channel, float duration,
                  engine::Vector3 strength, ShakeOptions options = {});
TweenHandle shakePosition(engine::Transform& t, float duration, engine::Vector3 strength,
                          ShakeOptions options = {});
TweenHandle shakeRotation(engine::Transform& t, float duration, engine::Vector3 strength,
                          ShakeOptions options = {});
TweenHandle shakeScale(engine::Transform& t, float duration, engine::Vector3 strength,
                       ShakeOptions options = {});

TweenHandle punch(engine::Transform& t, PoseChannel channel, engine::Vector3 punch, float duration,
                  int vibrato = 10, float elasticity = 1.0f);
TweenHandle punchPosition(engine::Transform& t, engine::Vector3 punch, float duration,
                          int vibrato = 10, float elasticity = 1.0f);
TweenHandle punchRotation(engine::Transform& t, engine::Vector3 punch, float duration,
                          int vibrato = 10, float elasticity = 1.0f);
TweenHandle punchScale(engine::Transform& t, engine::Vector3 punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f);

// Every active tween targeting or linked to `object` (a transform's tweens are also found by
// its game object). Returns how many were stopped.
int kill(const engine::Object& object, bool complete = false);
int complete(const engine::Object& object);
bool isTweening(const engine::Object& object);

}  // namespace tween
