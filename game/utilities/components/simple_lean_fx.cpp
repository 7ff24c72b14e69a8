/*
 * Plays short scale, colour, position and alpha effects by sampling a curve over one linear tween.
 * The effects share one path: Finish ends a running effect of the same kind, the resting state is
 * read, and Run starts a tween with one function that applies a step and one that restores that
 * state. The order matters: reading the state before Finish would take a half-played pose for the
 * resting one. Started tweens are held in mEffects, which Finish also prunes.
 */
#include "game/utilities/components/simple_lean_fx.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/color.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "packages/tween/tweens.hpp"

namespace Utilities::Components {

void SimpleLeanFX::describe(engine::TypeBuilder<SimpleLeanFX>& t) {
    t.field("imgTest", &SimpleLeanFX::imgTest, "not used by any effect")
        .method("CreateAnimationCurves", &SimpleLeanFX::CreateAnimationCurves);
}

void SimpleLeanFX::CreateAnimationCurves() {
    // Each pair is a time and a value. The two multiplier curves begin and end at 1 and the blend
    // curve at 0, so an effect meets the resting state at both ends.
    mBubbleAnim = engine::AnimationCurve{{0, 1}, {0.25f, 1.1f}, {0.5f, 1}, {0.75f, 0.9f}, {1, 1}};
    mFadeInAndOutAnim = engine::AnimationCurve{{0, 0}, {0.5f, 1}, {1, 0}};
    mShakeAnim = engine::AnimationCurve{{0, 1}, {0.25f, 1.1f}, {0.5f, 1}, {0.75f, 0.9f}, {1, 1}};
}

void SimpleLeanFX::onFirstFrame() {
    SimpleLeanFX* registered = mInstance.tryGet();
    if (!registered) {
        mInstance = this;
        return;
    }
    if (registered != this)
        engine::GameObject::destroy(gameObject());
}

void SimpleLeanFX::onDestroy() {
    for (Effect& e : mEffects)
        e.handle.kill();
    mEffects.clear();
    // A duplicate that is being removed must not clear the registration of the first component.
    if (mInstance.tryGet() == this)
        mInstance.reset();
}

int SimpleLeanFX::Running() const {
    return static_cast<int>(std::count_if(mEffects.begin(), mEffects.end(), [](const Effect& e) {
        // Ended effects stay in the list until the next Finish, so they are filtered out here
        // rather than taking the list's size.
        return e.target.tryGet() && e.handle.isActive();
    }));
}

void SimpleLeanFX::Finish(const engine::Object& target, Kind kind) {
    for (Effect& e : mEffects) {
        // The kind is matched as well as the target, so a highlight and a fade can run together on
        // one image.
        if (e.kind == kind && e.target.tryGet() == &target)
            e.handle.complete();
    }
    // Ended entries go whichever target they belong to, which keeps the list from growing with
    // each effect played.
    std::erase_if(mEffects,
                  [](const Effect& e) { return !e.target.tryGet() || !e.handle.isActive(); });
}

void SimpleLeanFX::Run(engine::Object& target, Kind kind, float seconds,
                       std::function<void(float)> apply, std::function<void()> restore,
                       Callback onFinished) {
    // Written as a negation so that NaN is caught along with zero and negative times. The effect
    // then ends at once, and nothing is added to the list.
    if (!(seconds > 0.0f)) {
        restore();
        if (onFinished)
            onFinished();
        return;
    }
    // The tween only supplies linear time, since the curve does the shaping; another ease would
    // shift the moments at which the curve's peaks are reached.
    tween::TweenHandle h =
        tween::to<float>([] { return 0.0f; }, [apply](const float& t) { apply(t); }, 1.0f, seconds)
            .setEase(engine::Ease::Linear)
            .setRealTime()
            .setLink(target)
            .onComplete([restore = std::move(restore), onFinished = std::move(onFinished)] {
                // Restoring comes first so that the callback sees the target at rest.
                restore();
                if (onFinished)
                    onFinished();
            });
    mEffects.push_back({engine::Ref<engine::Object>(&target), kind, h});
}

int SimpleLeanFX::Bubble(engine::Transform* pTarget, float time, Callback pOnFinished) {
    // The registered component is preferred, so its curve and its effect list are used, and Finish
    // can find a bubble that was started through another component.
    SimpleLeanFX* owner = instance() ? instance() : this;
    return owner->SimulateBubble(pTarget, 0.0f, 1.0f, owner->mBubbleAnim, time,
                                 std::move(pOnFinished));
}

int SimpleLeanFX::SimulateBubble(engine::Transform* pTarget, float pFrom, float pTo,
                                 const engine::AnimationCurve& pAnim, float time,
                                 Callback pOnFinished) {
    if (!pTarget)
        return 0;
    Finish(*pTarget, Kind::Scale);
    const engine::Vector3 start = pTarget->localScale();
    // The tween is linked to the target, so these never run after it is gone.
    Run(
        *pTarget, Kind::Scale, time,
        [pTarget, start, pFrom, pTo, curve = pAnim](float t) {
            // pFrom and pTo choose the stretch of the curve that is played. From 0 to 1, t = 0.25
            // reads 1.1, so a start scale of 2 becomes 2.2 at that moment.
            pTarget->setLocalScale(start * curve.evaluate(pFrom + (pTo - pFrom) * t));
        },
        [pTarget, start] { pTarget->setLocalScale(start); }, std::move(pOnFinished));
    return 0;
}

int SimpleLeanFX::SingleHightLight(engine::Image* pTarget, float time, Callback pOnFinished) {
    if (!pTarget)
        return 0;
    Finish(*pTarget, Kind::Colour);
    const engine::Color start = pTarget->color();
    Run(
        *pTarget, Kind::Colour, time,
        [pTarget, start, curve = mFadeInAndOutAnim](float t) {
            // The alpha is left to a fade that may be running on the same image.
            engine::Color c = engine::Color::lerp(start, engine::Color::white(), curve.evaluate(t));
            c.a = pTarget->color().a;
            pTarget->setColor(c);
        },
        [pTarget, start] {
            // Only the tint goes back; restoring the alpha too would undo the current step of a
            // fade on this image.
            engine::Color c = start;
            c.a = pTarget->color().a;
            pTarget->setColor(c);
        },
        std::move(pOnFinished));
    return 0;
}

void SimpleLeanFX::Shake(engine::Transform* pTarget, float pTime, float pIntensity,
                         Callback pOnFinished) {
    if (!pTarget)
        return;
    Finish(*pTarget, Kind::Position);
    // UI layout places a rectangle from its anchored position, so that is what shakes.
    engine::RectTransform* rect = pTarget->gameObject()->getComponent<engine::RectTransform>();
    auto get = [pTarget, rect] {
        return rect ? rect->anchoredPosition() : pTarget->localPosition().xy();
    };
    auto set = [pTarget, rect](engine::Vector2 p) {
        if (rect)
            rect->setAnchoredPosition(p);
        else
            pTarget->setLocalPosition({p.x, p.y, pTarget->localPosition().z});
    };
    const engine::Vector2 start = get();
    Run(
        *pTarget, Kind::Position, pTime,
        [set, start, pIntensity, curve = mShakeAnim](float t) {
            // At t = 0.0625 the phase is 0.25 and the curve reads 1.1, which puts the target
            // pIntensity to the right; at t = 0.1875 the phase is 0.75 and it is as far to the
            // left. At t = 1 the phase is held at the curve's end instead of wrapping to 0.
            const float swings = 4.0f * t;
            const float phase = t >= 1.0f ? 1.0f : swings - std::floor(swings);
            set({start.x + pIntensity * (curve.evaluate(phase) - 1.0f) / 0.1f, start.y});
        },
        [set, start] { set(start); }, std::move(pOnFinished));
}

void SimpleLeanFX::FadeIn(engine::Image* pImage, float pTime, Callback pOnFinished) {
    Fade(pImage, pTime, true, std::move(pOnFinished));
}

void SimpleLeanFX::FadeOut(engine::Image* pImage, float pTime, Callback pOnFinished) {
    Fade(pImage, pTime, false, std::move(pOnFinished));
}

void SimpleLeanFX::Fade(engine::Image* pImage, float pTime, bool up, Callback pOnFinished) {
    if (!pImage)
        return;
    Finish(*pImage, Kind::Alpha);
    const engine::Color start = pImage->color();
    Run(
        *pImage, Kind::Alpha, pTime,
        [pImage, start, up, curve = mFadeInAndOutAnim](float t) {
            // The colour is read afresh at each step and only its alpha changed, so a highlight
            // running on the same image keeps its tint.
            engine::Color c = pImage->color();
            const float k = curve.evaluate(t);
            // At t = 0.5 the curve gives 1: from a start alpha of 0.4, fading in reaches 0.4 + 0.6
            // = 1 and fading out reaches 0.
            c.a = up ? start.a + (1.0f - start.a) * k : start.a * (1.0f - k);
            pImage->setColor(c);
        },
        [pImage, start] {
            engine::Color c = pImage->color();
            c.a = start.a;
            pImage->setColor(c);
        },
        std::move(pOnFinished));
}

}  // namespace Utilities::Components
