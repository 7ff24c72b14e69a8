#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/skeleton_animation_target.hpp"
#include "engine/core/frame_hook.hpp"
#include "engine/render/renderer.hpp"
#include "packages/skeleton/animation_state.hpp"
#include "packages/skeleton/skeleton.hpp"
#include "packages/skeleton/skeleton_mesher.hpp"

namespace engine {
class Application;
}

namespace skeleton {

// A skeleton in the world: it poses its skeleton after the late updates (AppPhase::PostLate)
// in game time and draws its vector attachments as one mesh. Animators on the object (or a
// parent) play its animations by name through SkeletonAnimationTarget; code plays them
// directly through state() or setAnimation(). Switching the renderer off (enabled flag)
// hides the figure and freezes it.
class SkeletonRenderer : public engine::Renderer, public engine::SkeletonAnimationTarget {
public:
    SkeletonRenderer();
    SkeletonRenderer(const SkeletonRenderer& other);
    ~SkeletonRenderer() override;
    SkeletonRenderer& operator=(const SkeletonRenderer&) = delete;

    static void describe(engine::TypeBuilder<SkeletonRenderer>& t);

    // Content path of the skeleton data ("skeletons/stickman.json").
    std::string dataFile;
    // Skin worn after initialise; empty keeps the default skin.
    std::string initialSkin;
    // Played looping (or once) on track 0 after initialise; empty plays nothing.
    std::string startingAnimation;
    bool loop = true;
    float timeScale = 1.0f;
    // Runs on real time, so the figure moves while the game is paused.
    bool unscaledTime = false;

    // Uses these data from the next initialise on.
    void setSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }
    // Builds the skeleton and an empty animation state from the data afresh (loading the
    // data file when no data was given), dresses it in the initial skin, starts the starting
    // animation and poses it. False when there is no usable data.
    bool initialize();
    bool valid() const { return skeleton_ != nullptr; }

    Skeleton* skeleton() { return skeleton_.get(); }
    AnimationState* state() { return state_.get(); }

    // Unknown names are logged once and keep the current skin.
    bool setSkin(std::string_view name);
    // Bones and slots back to the setup pose (the tracks keep playing from the next step).
    void setToSetupPose();
    // Empties the tracks and shows the setup pose; the data stays.
    void clearState();
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    // Track 0, for scene events.
    void playLoop(std::string_view name);
    void playOnce(std::string_view name);

    // Called for every event key the tracks pass, across re-initialises.
    void setEventListener(AnimationState::EventListener listener);
    void setCompleteListener(AnimationState::EntryListener listener);

    // engine::SkeletonAnimationTarget
    void playAnimation(const std::string& name, bool loop, float mixDuration) override;
    void setAnimationSpeed(float speed) override { animatorSpeed_ = speed; }

    // One step of the animation by dt seconds of its clock; the frame hook calls this.
    void step(float dt);
    // The triangles of the last draw, in skeleton space.
    const SkeletonMesh& mesh() const { return mesh_; }
    // Rebuilds mesh() for a feather width in skeleton units (draw does this each frame).
    void buildMesh(float feather);

    engine::Bounds worldBounds() const override;
    void draw(engine::DrawList& list) override;

    void onCreate() override;
    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;

protected:
    // World units (or screen pixels) per skeleton unit.
    virtual float unitScale() const { return 1.0f; }

private:
    void frameStep();
    void attachListeners();
    engine::Vector2 place(engine::Vector2 p) const;

    std::shared_ptr<const SkeletonData> data_;
    std::string dataLoadedFrom_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    AnimationState::EventListener eventListener_;
    AnimationState::EntryListener completeListener_;
    SkeletonMesh mesh_;
    float animatorSpeed_ = 1.0f;
    engine::FrameHook hook_;
};

}  // namespace skeleton
