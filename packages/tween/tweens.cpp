/*
 * Builds tweens for transforms, rects and colours and hands them to the running Application's
 * manager. Most functions pick a property and pass it to a helper, which wraps reading and writing
 * in a ValueTween; rotations, shakes and punches have tween classes of their own. Object tweens
 * then go through start, which ties them to their target and registers them. Nothing is animated
 * during these calls, so options can still be set on the returned handle.
 */
#include "packages/tween/tweens.hpp"

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "packages/tween/punch_tween.hpp"
#include "packages/tween/rotation_tween.hpp"
#include "packages/tween/shake_tween.hpp"
#include "packages/tween/tween_manager.hpp"

namespace tween {
namespace {

using engine::Ref;
using engine::Transform;
using engine::Vector3;

enum class Axis { X, Y, Z };

// Returns a reference into v, so the same function serves for reading and for assigning one
// component. The reference is valid only as long as v is.
float& axisOf(Vector3& v, Axis a) {
    return a == Axis::X ? v.x : (a == Axis::Y ? v.y : v.z);
}

// Getter and setter of one transform vector, read and written through a weak handle.
TweenHandle vectorTween(Transform& t, Vector3 end, float duration,
                        Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3)) {
    // Both lambdas capture the weak handle by value, because they outlive this call. The getter
    // dereferences it without a test, so the transform must exist when the start value is read;
    // the setter tests it and writes nothing once the transform is gone.
    Ref<Transform> ref(&t);
    auto tw = std::make_shared<ValueTween<Vector3>>([ref, get] { return ((*ref).*get)(); },
                                                    [ref, set](const Vector3& v) {
                                                        if (Transform* p = ref.tryGet())
                                                            (p->*set)(v);
                                                    },
                                                    end, duration);
    return start(std::move(tw), &t);
}

TweenHandle axisTween(Transform& t, Axis axis, float end, float duration,
                      Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3)) {
    // Animates a single float, although the transform is read and written as a whole vector.
    Ref<Transform> ref(&t);
    auto tw = std::make_shared<ValueTween<float>>(
        [ref, get, axis] {
            Vector3 v = ((*ref).*get)();
            return axisOf(v, axis);
        },
        [ref, get, set, axis](const float& x) {
            // The vector is read again at each write, so the other two axes keep what anyone else
            // has set meanwhile and moveX and moveY can run together. With (1, 2, 3), axis Y and x
            // = 5, it writes (1, 5, 3).
            if (Transform* p = ref.tryGet()) {
                Vector3 v = (p->*get)();
                axisOf(v, axis) = x;
                (p->*set)(v);
            }
        },
        end, duration);
    return start(std::move(tw), &t);
}

}  // namespace

// Ties the tween to its target, if there is one, and registers it. The tween must not be null when
// a target is given. Without a target no link is set here, and the tween runs until it ends or is
// killed.
TweenHandle start(std::shared_ptr<Tween> tween, const engine::Object* target) {
    if (target) {
        tween->setTarget(*target);
        // Linking the game object as well makes the tween stop when that object is destroyed, and
        // lets kill(gameObject) find tweens made on its components or transform. The Transform
        // cast covers a target for which the Component branch does not apply.
        if (const auto* c = dynamic_cast<const engine::Component*>(target); c && c->gameObject())
            tween->setLink(*c->gameObject());
        else if (const auto* tr = dynamic_cast<const Transform*>(target); tr && tr->gameObject())
            tween->setLink(*tr->gameObject());
    }
    // Made before the move below, which leaves tween empty.
    TweenHandle handle(tween);
    TweenManager::current().add(std::move(tween));
    return handle;
}

// No object is passed on here, so whatever the callbacks refer to has to outlive the tween, or the
// caller can tie the two with setLink on the handle.
TweenHandle tweenColor(std::function<engine::Color()> getter,
                       std::function<void(const engine::Color&)> setter, engine::Color end,
                       float duration) {
    return to<engine::Color>(std::move(getter), std::move(setter), end, duration);
}

// Animates only the alpha as a float. Each write fetches the colour again and replaces its alpha,
// so changes made to red, green or blue while fading survive. The getter therefore runs on every
// update, not just at the start.
TweenHandle tweenAlpha(std::function<engine::Color()> getter,
                       std::function<void(const engine::Color&)> setter, float endAlpha,
                       float duration) {
    auto get = [getter] { return getter().a; };
    auto set = [getter, setter](const float& a) { setter(getter().withAlpha(a)); };
    return to<float>(get, set, endAlpha, duration);
}

TweenHandle move(Transform& t, Vector3 end, float duration) {
    return vectorTween(t, end, duration, &Transform::position, &Transform::setPosition);
}
TweenHandle moveLocal(Transform& t, Vector3 end, float duration) {
    return vectorTween(t, end, duration, &Transform::localPosition, &Transform::setLocalPosition);
}
// Works on the world position: under a rotated parent, changing world x can alter several local
// components.
TweenHandle moveX(Transform& t, float end, float duration) {
    return axisTween(t, Axis::X, end, duration, &Transform::position, &Transform::setPosition);
}
TweenHandle moveY(Transform& t, float end, float duration) {
    return axisTween(t, Axis::Y, end, duration, &Transform::position, &Transform::setPosition);
}
TweenHandle moveZ(Transform& t, float end, float duration) {
    return axisTween(t, Axis::Z, end, duration, &Transform::position, &Transform::setPosition);
}
// Works along the parent's axis, so the motion follows the parent if that moves or turns
// meanwhile.
TweenHandle moveLocalX(Transform& t, float end, float duration) {
    return axisTween(t, Axis::X, end, duration, &Transform::localPosition,
                     &Transform::setLocalPosition);
}
TweenHandle moveLocalY(Transform& t, float end, float duration) {
    return axisTween(t, Axis::Y, end, duration, &Transform::localPosition,
                     &Transform::setLocalPosition);
}
TweenHandle moveLocalZ(Transform& t, float end, float duration) {
    return axisTween(t, Axis::Z, end, duration, &Transform::localPosition,
                     &Transform::setLocalPosition);
}

// Holds the rect by its own type, since the anchored position is not reached through the Transform
// getters used by vectorTween. Writes stop once the rect is gone.
TweenHandle anchorPos(engine::RectTransform& rect, engine::Vector2 end, float duration) {
    engine::Ref<engine::RectTransform> ref(&rect);
    auto t = std::make_shared<ValueTween<engine::Vector2>>(
        [ref] { return ref->anchoredPosition(); },
        [ref](const engine::Vector2& v) {
            if (engine::RectTransform* r = ref.tryGet())
                r->setAnchoredPosition(v);
        },
        end, duration);
    return start(std::move(t), &rect);
}

// Same pattern as anchorPos, on a separate property, so both can run on one rect without
// overwriting each other's value.
TweenHandle sizeDelta(engine::RectTransform& rect, engine::Vector2 end, float duration) {
    engine::Ref<engine::RectTransform> ref(&rect);
    auto t = std::make_shared<ValueTween<engine::Vector2>>(
        [ref] { return ref->sizeDelta(); },
        [ref](const engine::Vector2& v) {
            if (engine::RectTransform* r = ref.tryGet())
                r->setSizeDelta(v);
        },
        end, duration);
    return start(std::move(t), &rect);
}

// The end angles are compared with the world angles when the tween starts, after any delay. From
// 10 to 350 it turns by -20, not 340; use setRelative on the handle for longer turns.
TweenHandle rotate(Transform& t, Vector3 endEuler, float duration) {
    return start(std::make_shared<RotationTween>(t, endEuler, duration, engine::Space::World), &t);
}
// Reads and writes the local rotation, so turns of the parent during the tween still carry the
// transform along.
TweenHandle rotateLocal(Transform& t, Vector3 endEuler, float duration) {
    return start(std::make_shared<RotationTween>(t, endEuler, duration, engine::Space::Self), &t);
}
// Blend applies steps instead of absolute angles, so it can overlap other rotateBy tweens. It has
// no from form: calling from on the handle logs a warning and the turn runs forward.
TweenHandle rotateBy(Transform& t, Vector3 deltaEuler, float duration, engine::Space space) {
    return start(
        std::make_shared<RotationTween>(t, deltaEuler, duration, space, RotationTween::Mode::Blend),
        &t);
}

// Sets all axes to one value rather than multiplying: (1, 2, 1) with uniform 2 ends at (2, 2, 2),
// losing its proportions.
TweenHandle scale(Transform& t, float uniform, float duration) {
    return scale(t, Vector3{uniform, uniform, uniform}, duration);
}
TweenHandle scale(Transform& t, Vector3 end, float duration) {
    return vectorTween(t, end, duration, &Transform::localScale, &Transform::setLocalScale);
}
TweenHandle scaleX(Transform& t, float end, float duration) {
    return axisTween(t, Axis::X, end, duration, &Transform::localScale, &Transform::setLocalScale);
}
TweenHandle scaleY(Transform& t, float end, float duration) {
    return axisTween(t, Axis::Y, end, duration, &Transform::localScale, &Transform::setLocalScale);
}
TweenHandle scaleZ(Transform& t, float end, float duration) {
    return axisTween(t, Axis::Z, end, duration, &Transform::localScale, &Transform::setLocalScale);
}

// Here vibrato is a rate per second: 10 over 2 s gives 20 waypoints. In punch it is the number of
// swings over the whole duration.
TweenHandle shake(Transform& t, PoseChannel channel, float duration, Vector3 strength,
                  ShakeOptions options) {
    return start(std::make_shared<ShakeTween>(t, channel, duration, strength, options.vibrato,
                                              options.randomness, options.fadeOut),
                 &t);
}
TweenHandle shakePosition(Transform& t, float duration, Vector3 strength, ShakeOptions options) {
    return shake(t, PoseChannel::Position, duration, strength, options);
}
TweenHandle shakeRotation(Transform& t, float duration, Vector3 strength, ShakeOptions options) {
    return shake(t, PoseChannel::Rotation, duration, strength, options);
}
TweenHandle shakeScale(Transform& t, float duration, Vector3 strength, ShakeOptions options) {
    return shake(t, PoseChannel::Scale, duration, strength, options);
}

// The constructor takes the duration before the vector, the reverse of this function's order. The
// parameter punch hides the function's name inside this body.
TweenHandle punch(Transform& t, PoseChannel channel, Vector3 punch, float duration, int vibrato,
                  float elasticity) {
    return start(std::make_shared<PunchTween>(t, channel, duration, punch, vibrato, elasticity),
                 &t);
}
TweenHandle punchPosition(Transform& t, Vector3 p, float duration, int vibrato, float elasticity) {
    return punch(t, PoseChannel::Position, p, duration, vibrato, elasticity);
}
TweenHandle punchRotation(Transform& t, Vector3 p, float duration, int vibrato, float elasticity) {
    return punch(t, PoseChannel::Rotation, p, duration, vibrato, elasticity);
}
TweenHandle punchScale(Transform& t, Vector3 p, float duration, int vibrato, float elasticity) {
    return punch(t, PoseChannel::Scale, p, duration, vibrato, elasticity);
}

// Matches the linked object as well as the target, so passing a game object also stops tweens on
// its transform. With complete false the values stay where they are, yet onKill still runs.
int kill(const engine::Object& object, bool complete) {
    return TweenManager::current().kill(object, complete);
}
// Endless tweens are ended too, at the end of their current loop.
int complete(const engine::Object& object) {
    return TweenManager::current().complete(object);
}
// Tweens that are paused or still waiting out a delay count as well.
bool isTweening(const engine::Object& object) {
    return TweenManager::current().isTweening(object);
}

}  // namespace tween
