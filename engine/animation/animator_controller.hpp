#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator_parameter.hpp"

namespace engine {

class AnimationJson;

// One test of a parameter that a transition needs to pass.
struct AnimatorCondition {
    enum class Mode { Greater, Less, Equals, NotEqual, If, IfNot };
    int parameter = 0;  // index into the controller's parameters
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index in the layer
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    // Normalised time of the source state the transition waits for; none: any time.
    std::optional<float> exitTime;
    float duration = 0.0f;  // cross-fade seconds
    float offset = 0.0f;    // normalised time the destination starts at
    // Any-state transitions only: may restart the state they lead to.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    std::shared_ptr<const AnimationClip> clip;  // null for an empty state
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;

    float length() const { return clip ? clip->length : 1.0f; }
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int findState(std::string_view stateName) const;
    int findState(int hash) const;
};

// Parameters, layers, states and transitions an Animator runs: content in our own JSON format
// (content/animation/README.md).
class AnimatorController {
public:
    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    int findParameter(std::string_view name) const;
    int findParameter(int hash) const;

    // Errors (JsonError) name the file and the place.
    static std::shared_ptr<const AnimatorController> parse(std::string_view text,
                                                           std::string_view sourceName);
    // A controller file through Resources; null (and one logged error) when missing or bad.
    static std::shared_ptr<const AnimatorController> load(std::string_view name);

private:
    void read(const AnimationJson& j);
    void readParameters(const AnimationJson& list);
    std::map<std::string, std::shared_ptr<const AnimationClip>> readClips(const AnimationJson& j);
    AnimatorLayer readLayer(
        const AnimationJson& j,
        const std::map<std::string, std::shared_ptr<const AnimationClip>>& clips);
    AnimatorTransition readTransition(const AnimationJson& j, const AnimatorLayer& layer);
    AnimatorCondition readCondition(const AnimationJson& j);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

}  // namespace engine
