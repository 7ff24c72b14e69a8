/*
 * Moves one local pose channel around the value it had at capture. Each update asks the derived
 * class for an offset at the linear time fraction and ignores the eased progress. The offset is
 * applied to the captured pose, not the current one, so updates do not accumulate.
 */
#include "packages/tween/offset_tween.hpp"

namespace tween {

OffsetTween::OffsetTween(engine::Transform& transform, PoseChannel channel, float duration)
    : Tween(duration), transform_(&transform), channel_(channel) {
    setTarget(transform);
}

void OffsetTween::capture() {
    const engine::Transform& t = *transform_;
    // Position and scale can share one field because the channel is fixed at construction.
    switch (channel_) {
        case PoseChannel::Position:
            startVector_ = t.localPosition();
            break;
        case PoseChannel::Rotation:
            startRotation_ = t.localRotation();
            break;
        case PoseChannel::Scale:
            startVector_ = t.localScale();
            break;
    }
    prepare();
}

void OffsetTween::apply(float /*progress*/, float linear) {
    // The transform may be gone by now, in which case nothing is written.
    engine::Transform* t = transform_.tryGet();
    if (!t || !moves())
        return;
    // The exact start pose at the end, not start plus a rounded zero.
    const bool atEnd = linear >= 1.0f;
    const engine::Vector3 offset = atEnd ? engine::Vector3::zero() : offsetAt(linear);
    switch (channel_) {
        case PoseChannel::Position:
            t->setLocalPosition(atEnd ? startVector_ : startVector_ + offset);
            break;
        case PoseChannel::Rotation:
            t->setLocalRotation(atEnd ? startRotation_
                                      : startRotation_ * engine::Quaternion::euler(offset));
            break;
        case PoseChannel::Scale:
            t->setLocalScale(atEnd ? startVector_ : startVector_ + offset);
            break;
    }
}

}  // namespace tween
