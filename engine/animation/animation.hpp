#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animated.hpp"
#include "engine/animation/animated_pose.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

class ClipSampler;

// The simple player: named clips played one at a time, without a state machine. A queued
// clip starts when the one before it ends (a looping one at the end of its current cycle).
class Animation : public Component, public Animated {
public:
    Animation() = default;
    Animation(const Animation& other);

    static void describe(TypeBuilder<Animation>& t);

    // Clip files loaded when the component is created; each is named by its "name" (or the
    // file's stem).
    std::vector<std::string> clipFiles;
    // Played by play() and on enable; empty: the first clip.
    std::string defaultClip;
    bool playAutomatically = true;

    // A clip under `name` (the clip's own name when empty); replaces one of the same name.
    void addClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    const AnimationClip* clip(std::string_view name) const;
    std::vector<std::string> clipNames() const;

    // Each returns false (with one warning per name) for a clip it does not have.
    bool play();
    bool play(std::string_view name);
    bool queue(std::string_view name);
    void stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool isPlaying(std::string_view name) const;
    // Name of the clip playing; empty when stopped.
    std::string playingClip() const;
    // Seconds into the playing clip, unwrapped.
    double time() const { return time_; }

    void advanceAnimation(float dt) override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        std::shared_ptr<ClipSampler> sampler;
    };

    int find(std::string_view name) const;
    void warnOnce(const std::string& message);
    ClipSampler& sampler(Entry& e);
    void apply(Entry& e, double time, bool loop);
    std::string owner() const;

    std::vector<Entry> clips_;
    int playing_ = -1;
    double time_ = 0.0;
    bool started_ = false;
    std::deque<int> queue_;
    std::uint64_t generation_ = 0;  // counts play, queue, stop and addClip calls
    AnimatedPose pose_;
    std::set<std::string> warned_;
};

}  // namespace engine
