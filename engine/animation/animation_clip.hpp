#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/animation_curve.hpp"
#include "engine/types/method_arg.hpp"

namespace engine {

class AnimationJson;

// What a clip curve drives.
enum class ClipProperty { PositionX, PositionY, PositionZ, RotationZ, ScaleX, ScaleY, Field };

// One animated value: a local transform channel or a registered component field of the
// animated object or of a descendant reached by path ("Arm/Hand").
struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
    std::string component;  // registered type name, for fields
    std::string field;
    // Numbers eased between keys...
    AnimationCurve curve;
    // ...or values held from one key to the next (strings, bools, numbers marked stepped).
    std::vector<std::pair<float, nlohmann::json>> steps;

    bool stepped() const { return !steps.empty(); }
    const nlohmann::json& stepAt(float time) const;
    // Same for every curve that drives the same value, whichever clip it is in.
    std::string channel() const;
};

// A method called by name on the animated object's components when playback passes `time`.
struct ClipEvent {
    float time = 0.0f;
    std::string function;
    MethodArg argument;
};

// Length, looping, curves and events of one animation; a clip may also name a skeleton
// animation that plays while it does.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::string skeletonAnimation;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // sorted by time

    // The clip format (content/animation/README.md); errors name the file and the place.
    static AnimationClip fromJson(const AnimationJson& j, std::string name);
    static AnimationClip parse(std::string_view text, std::string_view sourceName);
    // A clip file through Resources; null (and one logged error) when it is missing or bad.
    static std::shared_ptr<const AnimationClip> load(std::string_view name);
};

}  // namespace engine
