/*
 * Mixes the values sampled from clips, channel by channel, and writes the result to transforms and
 * component fields. Each slot carries the number of the frame that set it, so raising the counter
 * makes old slots count as unset without erasing them. A caller clears the pose, blends into it
 * and then applies it. The order of blends matters, because each one eases from what the earlier
 * ones left.
 */
#include "engine/animation/animated_pose.hpp"

#include <cmath>

#include "engine/math/mathf.hpp"
#include "engine/types/type_registry.hpp"

namespace engine {
namespace {

// Reads the whole vector, changes one axis and writes it back, so the other axes keep their values
// and separate curves can drive x and y.
void applyTransform(Transform& t, ClipProperty property, float v) {
    switch (property) {
        case ClipProperty::PositionX:
        case ClipProperty::PositionY:
        case ClipProperty::PositionZ: {
            Vector3 p = t.localPosition();
            (property == ClipProperty::PositionX   ? p.x
             : property == ClipProperty::PositionY ? p.y
                                                   : p.z) = v;
            t.setLocalPosition(p);
            break;
        }
        case ClipProperty::RotationZ: {
            Vector3 e = t.localEulerAngles();
            e.z = v;
            t.setLocalEulerAngles(e);
            break;
        }
        case ClipProperty::ScaleX:
        case ClipProperty::ScaleY: {
            Vector3 s = t.localScale();
            (property == ClipProperty::ScaleX ? s.x : s.y) = v;
            t.setLocalScale(s);
            break;
        }
        // apply() handles field channels itself and does not pass them here.
        case ClipProperty::Field:
            break;
    }
}

// A held value wins over the number. Blended numbers are fitted to the field: an Int is rounded,
// and a Bool is true from 0.5 up, so 0 eased towards 1 by 0.4 still reads false.
nlohmann::json fieldValue(const AnimatedPose::Value& v) {
    if (!v.held.is_null())
        return v.held;
    switch (v.fieldType) {
        case FieldType::Int:
            return mathf::roundToInt(v.number);
        case FieldType::Bool:
            return v.number >= 0.5f;
        default:
            return v.number;
    }
}

}  // namespace

void AnimatedPose::blend(const std::string& channel, const Value& value, float weight) {
    // Returning before a slot is touched leaves the channel unset, so apply() does not write to
    // its target.
    if (weight <= 0.0f)
        return;
    auto it = values_.find(channel);
    if (it == values_.end())
        it = values_.emplace(channel, Slot{}).first;
    Slot& slot = it->second;
    // The first value of a frame ignores its weight, so stale numbers cannot leak in. After it, 10
    // blended with 20 at weight 0.25 gives 12.5.
    if (slot.frame != frame_) {
        slot.value = value;
        slot.frame = frame_;
        return;
    }
    Value& mine = slot.value;
    if (value.held.is_null() && mine.held.is_null()) {
        mine.number = mathf::lerp(mine.number, value.number, weight);
    } else {
        mine = value;
    }
}

void AnimatedPose::blend(const AnimatedPose& other, float weight) {
    // Stamps are compared with the other pose's own counter, since the two poses count frames
    // separately.
    for (const auto& [channel, slot] : other.values_) {
        if (slot.frame == other.frame_)
            blend(channel, slot.value, weight);
    }
}

std::string AnimatedPose::apply() const {
    std::string firstError;
    for (const auto& [channel, slot] : values_) {
        if (slot.frame != frame_)
            continue;
        const Value& v = slot.value;
        if (v.property != ClipProperty::Field) {
            // A target that no longer exists is skipped and is not reported as an error.
            if (Transform* t = v.transform.tryGet())
                applyTransform(*t, v.property, v.number);
            continue;
        }
        Component* c = v.component.tryGet();
        if (!c)
            continue;
        const nlohmann::json j = fieldValue(v);
        if (v.switchesEnabled) {
            // A value that is neither a boolean nor a number switches the component off.
            // setEnabled is called only when the state changes.
            const bool on = j.is_boolean() ? j.get<bool>() : (j.is_number() && j != 0);
            if (c->enabled() != on)
                c->setEnabled(on);
            continue;
        }
        // A failure does not stop the loop: the remaining channels are still written and only the
        // first message is kept.
        std::string error = TypeRegistry::current().setField(*c, v.field, j);
        if (!error.empty() && firstError.empty())
            firstError = std::move(error);
    }
    return firstError;
}

}  // namespace engine
