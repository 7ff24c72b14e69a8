#pragma once

#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/ease.hpp"

namespace skeleton {

class Skeleton;

// A named event and the values it carries unless a key gives its own.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// How a key moves on to the next one.
struct Curve {
    enum class Kind { Linear, Stepped, Eased };
    Kind kind = Kind::Linear;
    engine::Ease ease = engine::Ease::Linear;
    // Progress 0..1 between two keys to the blend factor.
    float at(float t) const;
};

// Bone keys hold offsets from the setup pose: degrees added to the rotation, units added to
// x and y, factors on the scales.
struct BoneKey {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    Curve curve;
};

struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    Kind kind = Kind::Rotate;
    int bone = 0;
    std::vector<BoneKey> keys;
};

struct ColorKey {
    float time = 0.0f;
    engine::Color color;
    Curve curve;
};

struct ColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

// Attachment switches are always stepped; an empty name hides the slot.
struct AttachmentKey {
    float time = 0.0f;
    std::string name;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct EventKey {
    float time = 0.0f;
    int event = 0;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// Keyframed bone and slot changes over `duration` seconds, and the events on the way.
class Animation {
public:
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    std::vector<EventKey> events;  // sorted by time

    // The local time inside the animation: wrapped when looping, held at the end otherwise.
    float localTime(float time, bool loop) const;
    // Poses the keyed bones and slots at `time`; what it does not key is left alone.
    void apply(Skeleton& skeleton, float time, bool loop) const;
    // Event keys passed when the track time moves from `from` to `to` (each once per loop),
    // in time order. `includeFrom` counts a key exactly at `from` (the first step).
    void collectEvents(float from, float to, bool loop, bool includeFrom,
                       std::vector<const EventKey*>& out) const;
};

}  // namespace skeleton
