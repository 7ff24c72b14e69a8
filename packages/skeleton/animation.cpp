/*
 * Turns a time on an animation into a skeleton pose and into the events passed on the way. apply
 * wraps or clamps the time with localTime, then samples bone and color timelines through blendAt,
 * which finds the surrounding keys and runs the left key's curve. collectEvents takes unwrapped
 * times instead, so it can tell one pass of a loop from the next. Timeline keys must be sorted by
 * ascending time, as the lookup is a binary search.
 */
#include "packages/skeleton/animation.hpp"

#include <algorithm>
#include <cmath>

#include "packages/skeleton/skeleton.hpp"

namespace skeleton {
namespace {

// Index of the last key at or before t (0 when t is before the first).
template <class Key>
std::size_t keyBefore(const std::vector<Key>& keys, float t) {
    // With several keys at the same time the last one wins: times 0, 1, 1, 2 and t = 1 give index
    // 2.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Key& k) { return v < k.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

// The pair of keys around t and the eased blend between them.
template <class Key>
float blendAt(const std::vector<Key>& keys, float t, std::size_t& i) {
    i = keyBefore(keys, t);
    // On or before key i, or past the last key, the blend is 0 and the caller holds key i's value.
    if (i + 1 >= keys.size() || t <= keys[i].time)
        return 0.0f;
    const float span = keys[i + 1].time - keys[i].time;
    const float p = span > 0.0f ? (t - keys[i].time) / span : 1.0f;
    return keys[i].curve.at(std::clamp(p, 0.0f, 1.0f));
}

}  // namespace

float Curve::at(float t) const {
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            return t >= 1.0f ? 1.0f : 0.0f;
        case Kind::Eased:
            return engine::evaluateEase(ease, t);
    }
    return t;
}

float Animation::localTime(float time, bool loop) const {
    if (duration <= 0.0f)
        return 0.0f;
    if (loop) {
        // With a duration of 2, time 5 gives 1, time 4 gives 2 and time -0.5 gives 1.5.
        float t = std::fmod(time, duration);
        // A loop that has run lands on its last frame, not back on the first.
        if (t == 0.0f && time > 0.0f)
            return duration;
        return t < 0.0f ? t + duration : t;
    }
    return std::clamp(time, 0.0f, duration);
}

void Animation::apply(Skeleton& skeleton, float time, bool loop) const {
    const float t = localTime(time, loop);
    auto& bonesNow = skeleton.bones();
    for (const BoneTimeline& tl : bones) {
        if (tl.keys.empty() || tl.bone >= static_cast<int>(bonesNow.size()))
            continue;
        std::size_t i = 0;
        const float f = blendAt(tl.keys, t, i);
        const BoneKey& k0 = tl.keys[i];
        const BoneKey& k1 = tl.keys[std::min(i + 1, tl.keys.size() - 1)];
        const float x = k0.x + (k1.x - k0.x) * f;
        const float y = k0.y + (k1.y - k0.y) * f;
        Bone& bone = bonesNow[static_cast<std::size_t>(tl.bone)];
        // Keys are relative to the setup pose, not the current one, so applying twice does not add
        // up. Rotation and translation are offsets; scale is a factor, so setup 2 with key 1.5
        // gives 3.
        const BoneData& setup = *bone.data;
        switch (tl.kind) {
            case BoneTimeline::Kind::Rotate:
                bone.rotation = setup.rotation + x;
                break;
            case BoneTimeline::Kind::Translate:
                bone.x = setup.x + x;
                bone.y = setup.y + y;
                break;
            case BoneTimeline::Kind::Scale:
                bone.scaleX = setup.scaleX * x;
                bone.scaleY = setup.scaleY * y;
                break;
        }
    }
    auto& slotsNow = skeleton.slots();
    for (const ColorTimeline& tl : colors) {
        if (tl.keys.empty() || tl.slot >= static_cast<int>(slotsNow.size()))
            continue;
        std::size_t i = 0;
        const float f = blendAt(tl.keys, t, i);
        const ColorKey& k1 = tl.keys[std::min(i + 1, tl.keys.size() - 1)];
        slotsNow[static_cast<std::size_t>(tl.slot)].color =
            engine::Color::lerp(tl.keys[i].color, k1.color, f);
    }
    for (const AttachmentTimeline& tl : attachments) {
        if (tl.keys.empty() || tl.slot >= static_cast<int>(slotsNow.size()))
            continue;
        // Before the first key the slot keeps what it shows.
        if (t < tl.keys.front().time)
            continue;
        // Names cannot be blended, so the last key reached holds until the next.
        const AttachmentKey& k = tl.keys[keyBefore(tl.keys, t)];
        skeleton.setAttachment(slotsNow[static_cast<std::size_t>(tl.slot)], k.name);
    }
}

void Animation::collectEvents(float from, float to, bool loop, bool includeFrom,
                              std::vector<const EventKey*>& out) const {
    if (events.empty() || to < from || (to == from && !includeFrom))
        return;
    // The range leaves out from unless asked, so a call that continues from the previous call's to
    // does not report the same key again.
    const auto passes = [&](float at) {
        return (includeFrom ? at >= from : at > from) && at <= to;
    };
    if (!loop || duration <= 0.0f) {
        for (const EventKey& e : events) {
            // A key placed past the end still fires, once the time reaches duration.
            if (passes(std::min(e.time, duration)))
                out.push_back(&e);
        }
        return;
    }
    // Each key once per pass through the loop; a key at the very end belongs to that loop.
    const double first = std::floor(std::max(0.0f, from) / duration);
    const double last = std::floor(to / duration);
    // With duration 2, a key at 0.5 and the range 1.9 to 4.6, cycles 0 to 2 are tried; the key
    // falls at 0.5, 2.5 and 4.5, so it is reported twice.
    for (double cycle = first; cycle <= last; ++cycle) {
        for (const EventKey& e : events) {
            if (passes(static_cast<float>(cycle * duration) + e.time))
                out.push_back(&e);
        }
    }
}

}  // namespace skeleton
