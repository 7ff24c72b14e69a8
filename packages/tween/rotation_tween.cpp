/*
 * Interpolates Euler angles from a start and a turn fixed at capture or, in Blend mode, multiplies
 * small step rotations onto the current one. makeFrom has to run before capture, which turns the
 * stored ends into start_ and delta_; apply then works from those and applied_.
 */
#include "packages/tween/rotation_tween.hpp"

#include <cmath>

namespace tween {
namespace {

// Into [-180, 180).
float shortest(float deg) {
    // fmod keeps the sign of its dividend, hence the lift below: -190 gives -10, lifted to 350,
    // and returns 170. 350 gives 170 and returns -10.
    float r = std::fmod(deg + 180.0f, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    return r - 180.0f;
}

engine::Vector3 shortest(engine::Vector3 d) {
    return {shortest(d.x), shortest(d.y), shortest(d.z)};
}

}  // namespace

RotationTween::RotationTween(engine::Transform& transform, engine::Vector3 endEuler, float duration,
                             engine::Space space, Mode mode)
    : Tween(duration), transform_(&transform), end_(endEuler), space_(space), mode_(mode) {
    setTarget(transform);
}

engine::Vector3 RotationTween::readEuler() const {
    const engine::Transform& t = *transform_;
    return space_ == engine::Space::World ? t.eulerAngles() : t.localEulerAngles();
}

void RotationTween::write(engine::Quaternion q) {
    engine::Transform* t = transform_.tryGet();
    if (!t)
        return;
    if (space_ == engine::Space::World)
        t->setRotation(q);
    else
        t->setLocalRotation(q);
}

bool RotationTween::makeFrom(bool relative) {
    if (mode_ == Mode::Blend)
        return false;
    // Read before the write below, which replaces the angles that become the end.
    const engine::Vector3 now = readEuler();
    from_ = true;
    fromValue_ = relative ? now + end_ : end_;
    end_ = now;
    write(engine::Quaternion::euler(fromValue_));
    return true;
}

void RotationTween::capture() {
    applied_ = engine::Vector3::zero();
    if (mode_ == Mode::Blend) {
        delta_ = end_;
        return;
    }
    if (from_) {
        start_ = fromValue_;
        // From 350 to 10 the difference of -340 becomes a turn of 20; a relative tween keeps the
        // full difference.
        delta_ = relative() ? end_ - fromValue_ : shortest(end_ - fromValue_);
        return;
    }
    start_ = readEuler();
    delta_ = relative() ? end_ : shortest(end_ - start_);
}

void RotationTween::apply(float progress, float /*linear*/) {
    engine::Transform* t = transform_.tryGet();
    if (!t)
        return;
    if (mode_ == Mode::Blend) {
        const engine::Vector3 now = delta_ * progress;
        // Turns only by what is new since the last update: for 90 degrees, going from progress 0.5
        // to 0.75 gives 67.5 - 45 = 22.5.
        const engine::Quaternion step = engine::Quaternion::euler(now - applied_);
        applied_ = now;
        if (space_ == engine::Space::World)
            t->setRotation(step * t->rotation());
        else
            t->setLocalRotation(step * t->localRotation());
        return;
    }
    write(engine::Quaternion::euler(start_ + delta_ * progress));
}

}  // namespace tween
