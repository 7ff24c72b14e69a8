#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/animation_curve.hpp"
#include "engine/types/type_builder.hpp"
#include "packages/tween/tween_handle.hpp"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Utilities::Components {

// Small procedural animations for interface elements, driven by three curves over normalised
// time. The first one in a scene registers itself on its first frame; a second one removes its
// own object. Effects run on real time, so they play on a paused game's menus too.
//
// Every effect starts from the target's state at the call and ends exactly there again, then
// calls its finished callback (once, at its end). A new effect of the same kind on the same
// target first finishes the running one, so repeated taps never drift the state. An effect whose
// target is destroyed stops silently.
//
// - Bubble: local scale = start scale x mBubbleAnim(t), t = 0..1 over `time`.
// - SingleHightLight: colour moves toward white by mFadeInAndOutAnim(t) (peaks at t = 0.5).
// - Shake: local x = start x + pIntensity x (mShakeAnim(p) - 1) / 0.1, p = four swings of the
//   curve over `pTime` (fract(4t)): at the curve's peaks the target is pIntensity units away.
// - FadeOut: alpha = start alpha x (1 - mFadeInAndOutAnim(t)): out to clear and back.
// - FadeIn: alpha = start alpha + (1 - start alpha) x mFadeInAndOutAnim(t): up to opaque and back.
class SimpleLeanFX : public engine::Component {
public:
    using Callback = std::function<void()>;

    SimpleLeanFX() { CreateAnimationCurves(); }
    SimpleLeanFX(const SimpleLeanFX& other)
        : engine::Component(other),
          mBubbleAnim(other.mBubbleAnim),
          mFadeInAndOutAnim(other.mFadeInAndOutAnim),
          mShakeAnim(other.mShakeAnim),
          imgTest(other.imgTest) {}
    static void describe(engine::TypeBuilder<SimpleLeanFX>& t);

    static SimpleLeanFX* instance() { return mInstance.tryGet(); }

    engine::AnimationCurve mBubbleAnim;
    engine::AnimationCurve mFadeInAndOutAnim;
    engine::AnimationCurve mShakeAnim;
    engine::Ref<engine::Image> imgTest;

    int Bubble(engine::Transform* pTarget, float time = 0.5f, Callback pOnFinished = {});
    int SingleHightLight(engine::Image* pTarget, float time = 0.5f, Callback pOnFinished = {});
    void Shake(engine::Transform* pTarget, float pTime, float pIntensity,
               Callback pOnFinished = {});
    void FadeIn(engine::Image* pImage, float pTime, Callback pOnFinished = {});
    void FadeOut(engine::Image* pImage, float pTime, Callback pOnFinished = {});
    void CreateAnimationCurves();

    // Effects still running (tests and the gallery read it).
    int Running() const;

    void onFirstFrame() override;
    void onDestroy() override;

private:
    enum class Kind { Scale, Colour, Position, Alpha };

    int SimulateBubble(engine::Transform* pTarget, float pFrom, float pTo,
                       const engine::AnimationCurve& pAnim, float time, Callback pOnFinished);
    // Ends a running effect of that kind on the target at its resting state.
    void Finish(const engine::Object& target, Kind kind);
    void Fade(engine::Image* pImage, float pTime, bool up, Callback pOnFinished);
    // Runs `apply(t)` for t from 0 to 1 over `seconds`, then `restore()` and the callback.
    void Run(engine::Object& target, Kind kind, float seconds, std::function<void(float)> apply,
             std::function<void()> restore, Callback onFinished);

    struct Effect {
        engine::Ref<engine::Object> target;
        Kind kind;
        tween::TweenHandle handle;
    };
    std::vector<Effect> mEffects;

    static inline engine::Ref<SimpleLeanFX> mInstance;
};

}  // namespace Utilities::Components
