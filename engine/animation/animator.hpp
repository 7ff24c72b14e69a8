#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animated.hpp"
#include "engine/animation/animated_pose.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/animation/animator_parameter.hpp"
#include "engine/core/component.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

class ClipSampler;
class SkeletonAnimationTarget;

// Where a layer's state is.
struct AnimatorStateInfo {
    std::string name;
    int nameHash = 0;
    // Seconds of the state's clip played, over its length; keeps counting past 1 (a looping
    // state's whole part is the number of cycles done).
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of the clip, before any speed
    float speed = 1.0f;   // the state's own speed
    bool loop = false;

    bool isName(std::string_view stateName) const { return name == stateName; }
};

// Runs an AnimatorController on its object: parameters drive transitions between states,
// and the states' clips move transforms, set component fields, fire events and start
// skeleton animations. Everything that changes state - transitions, play(), triggers being
// used up - happens in the animator's own step (once a frame, see AnimationUpdater), so what
// is read right after setting a parameter is still the state before it. Disabled means
// frozen.
class Animator : public Component, public Animated {
public:
    using ParameterType = AnimatorParameterType;

    Animator() = default;
    Animator(const Animator& other);

    static int stringToHash(std::string_view name) { return animatorNameHash(name); }
    static void describe(TypeBuilder<Animator>& t);

    // Content path of a controller to run; loaded when the animator is created or, when it
    // changes later, at the next step.
    std::string controllerFile;

    const AnimatorController* controller() const { return controller_.get(); }
    // Swapping restarts every layer's default state and puts the parameters back to their
    // defaults.
    void setController(std::shared_ptr<const AnimatorController> controller);
    // Finds the animated children and components again; state and parameters restart.
    void rebind();

    // Introspection: every parameter with its type and default.
    const std::vector<AnimatorParameter>& parameters() const;
    bool hasParameter(std::string_view name) const;
    bool hasParameter(int hash) const;

    // Setting a parameter the controller lacks (or of another type) does nothing but warn,
    // once per name; getting one gives 0 / false.
    void setFloat(std::string_view name, float value);
    void setFloat(int hash, float value);
    void setInteger(std::string_view name, int value);
    void setInteger(int hash, int value);
    void setBool(std::string_view name, bool value);
    void setBool(int hash, bool value);
    // Stays set until a transition that tests it is taken, or it is reset.
    void setTrigger(std::string_view name);
    void setTrigger(int hash);
    void resetTrigger(std::string_view name);
    void resetTrigger(int hash);
    float getFloat(std::string_view name) const;
    float getFloat(int hash) const;
    int getInteger(std::string_view name) const;
    int getInteger(int hash) const;
    bool getBool(std::string_view name) const;
    bool getBool(int hash) const;

    // Starts the state at that normalised time in the next step, on the given layer or, with
    // -1, on whichever layer holds a state of that name. An unknown state is a warning.
    void play(std::string_view state, float normalizedTime = 0.0f, int layer = -1);

    // Multiplies every state's speed; below 0 counts as 0 (no playing backwards).
    float speed() const { return speed_; }
    void setSpeed(float speed);

    int layerCount() const;
    float layerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);
    // An empty info (no name) without a controller or for a bad layer.
    AnimatorStateInfo currentStateInfo(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    // The state being faded to; empty when not in a transition.
    AnimatorStateInfo nextStateInfo(int layer = 0) const;

    void advanceAnimation(float dt) override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Playback {
        int state = -1;
        double time = 0.0;      // seconds of the clip, unwrapped
        double previous = 0.0;  // time before the last step
        bool started = false;   // events at the start time fire on the first step
    };
    struct PendingSkeleton {
        int state;
        float mix;
    };
    struct PendingPlay {
        int state;
        float normalizedTime;
    };
    struct LayerRun {
        Playback current;
        Playback next;
        bool fading = false;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
        std::optional<PendingPlay> pendingPlay;
        // A skeleton animation to start in the next step.
        std::optional<PendingSkeleton> pendingSkeleton;
    };
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    void restart();
    void loadControllerFile();
    int parameterIndex(std::string_view name, ParameterType type, bool warn) const;
    int parameterIndex(int hash, ParameterType type, bool warn) const;
    void warnOnce(const std::string& key, const std::string& message) const;
    // Both return false when an event replaced the controller or destroyed the animator.
    bool stepLayer(std::size_t index, double dt);
    bool advance(const AnimatorLayer& layer, Playback& p, double seconds);
    bool passes(const AnimatorTransition& t, const AnimatorLayer& layer, const Playback& p,
                double previousTime) const;
    void startTransition(std::size_t layerIndex, const AnimatorTransition& t);
    void enter(std::size_t layerIndex, Playback& p, int state, double time, float mix);
    std::shared_ptr<ClipSampler> sampler(const AnimatorState& state);
    SkeletonAnimationTarget* skeleton() const;
    void sampleAndApply();
    void startSkeletons();
    std::string owner() const;
    AnimatorStateInfo info(std::size_t layer, const Playback& p) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> values_;
    std::vector<LayerRun> layers_;
    float speed_ = 1.0f;
    std::map<const AnimationClip*, std::shared_ptr<ClipSampler>> samplers_;
    AnimatedPose pose_;
    AnimatedPose layerPose_;
    float skeletonStateSpeed_ = 1.0f;
    std::uint64_t generation_ = 0;  // counts controller swaps and rebinds
    std::string loadedFile_;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
