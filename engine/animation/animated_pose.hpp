#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/animation_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/types/field_type.hpp"

namespace engine {

// The values this frame's clips give, by channel, blended before anything is written.
class AnimatedPose {
public:
    struct Value {
        Ref<Transform> transform;  // transform channels
        Ref<Component> component;  // field channels
        ClipProperty property = ClipProperty::Field;
        std::string field;
        FieldType fieldType = FieldType::Float;
        float number = 0.0f;
        nlohmann::json held;  // null for numbers
        // "enabled" on a type without such a field switches the component itself.
        bool switchesEnabled = false;
    };

    // Eases a number from what is there towards `value` by weight (a channel nobody set yet
    // takes it whole); a held value replaces what is there whenever weight is above 0.
    void blend(const std::string& channel, const Value& value, float weight);
    void blend(const AnimatedPose& other, float weight);
    // Forgets the values but keeps their slots, so a steady animation allocates nothing.
    void clear() { ++frame_; }

    // Writes every value to its target. Returns the first failure (empty when all went in).
    std::string apply() const;

private:
    struct Slot {
        Value value;
        std::uint64_t frame = 0;  // set in this frame when equal to frame_
    };
    std::map<std::string, Slot, std::less<>> values_;
    std::uint64_t frame_ = 1;
};

}  // namespace engine
