/*
 * A button whose own flag, mActive, is kept apart from the engine's enabled state, so an inactive
 * button can stay enabled to run a substitute action. A press must pass TakesPress, runs that
 * action if inactive, then goes on to the base button, the shrink and the sound; release, enable
 * and disable undo the shrink. SetEnable and SetInactiveStateAction keep the engine state equal to
 * "active or has an action", and SetEnable also sets the look.
 */
#include "game/utilities/components/just_button.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprites.hpp"
#include "engine/ui/graphic.hpp"
#include "game/utilities/common/misc_extension.hpp"

namespace Utilities::Components {

using engine::RectTransform;
using engine::Vector2;

std::function<void()> JustButton::buttonSound;
std::shared_ptr<engine::Material> JustButton::mGreyMat;

JustButton::JustButton(const JustButton& o)
    : engine::Button(o),
      mPivotForFX(o.mPivotForFX),
      mEnabledFX(o.mEnabledFX),
      mImg(o.mImg),
      mRelatedObjects(o.mRelatedObjects),
      mInitialScale(o.mInitialScale),
      mPlaySound(o.mPlaySound),
      mImgSwapEnabled(o.mImgSwapEnabled),
      mImgActive(o.mImgActive),
      mImgInactive(o.mImgInactive),
      mPrePivot(o.mPrePivot),
      mActive(o.mActive) {
    // The original's inactive-state action stays behind, so a disabled copy is disabled the
    // way SetEnable leaves a button without one.
    if (!mActive)
        setEnabled(false);
}

void JustButton::describe(engine::TypeBuilder<JustButton>& t) {
    // The names stand in the order of PivotForScale's enumerators, so a new enumerator needs its
    // name at the same place.
    t.enumField("mPivotForFX", &JustButton::mPivotForFX,
                {"Bot", "Top", "TopLeft", "BotLeft", "TopRight", "BotRight", "Center"})
        .field("mEnabledFX", &JustButton::mEnabledFX, "shrink while pressed")
        .field("mImg", &JustButton::mImg)
        .field("mRelatedObjects", &JustButton::mRelatedObjects)
        .field("mInitialScale", &JustButton::mInitialScale)
        .field("mPlaySound", &JustButton::mPlaySound)
        .field("mImgSwapEnabled", &JustButton::mImgSwapEnabled)
        .field("mImgActive", &JustButton::mImgActive, "sprite name")
        .field("mImgInactive", &JustButton::mImgInactive, "sprite name")
        .field("mActive", &JustButton::mActive)
        .method("SetEnable", &JustButton::SetEnable);
}

// Pivots are fractions of the rectangle, with (0, 0) at the bottom left. Center shares the final
// return with values outside the enum.
Vector2 JustButton::PivotOf(PivotForScale p) {
    switch (p) {
        case PivotForScale::Bot:
            return {0.5f, 0.0f};
        case PivotForScale::Top:
            return {0.5f, 1.0f};
        case PivotForScale::TopLeft:
            return {0.0f, 1.0f};
        case PivotForScale::BotLeft:
            return {0.0f, 0.0f};
        case PivotForScale::TopRight:
            return {1.0f, 1.0f};
        case PivotForScale::BotRight:
            return {1.0f, 0.0f};
        case PivotForScale::Center:
            break;
    }
    return {0.5f, 0.5f};
}

std::shared_ptr<engine::Material> JustButton::GetGreyMat() {
    if (!mGreyMat)
        mGreyMat = engine::Material::shared("Greyscale");
    return mGreyMat;
}

// Stores the target graphic it falls back to in mImg, so a later change of target graphic goes
// unnoticed while that image lives. A target that is not an image gives null and is looked up
// again next time.
engine::Image* JustButton::img() {
    if (engine::Image* i = mImg.tryGet())
        return i;
    auto* i = dynamic_cast<engine::Image*>(targetGraphic());
    mImg = i;
    return i;
}

std::shared_ptr<engine::Material> JustButton::imgMaterial() {
    engine::Image* i = img();
    return i ? i->material() : nullptr;
}

void JustButton::setImgMaterial(std::shared_ptr<engine::Material> m) {
    if (engine::Image* i = img())
        i->setMaterial(std::move(m));
}

RectTransform* JustButton::rectTransform() const {
    engine::Graphic* g = targetGraphic();
    return g ? &g->rectTransform() : nullptr;
}

void JustButton::SetEnable(bool value) {
    mActive = value;
    setEnabled(value || static_cast<bool>(mInactionStateAction));
    engine::Image* i = img();
    if (value) {
        // Swap mode changes the sprite and leaves the material alone; otherwise a null material
        // takes the grey one off.
        if (mImgSwapEnabled) {
            if (i)
                i->setSprite(engine::Sprites::get(mImgActive));
        } else if (i) {
            i->setMaterial(nullptr);
        }
        return;
    }
    if (mImgSwapEnabled) {
        if (i)
            i->setSprite(engine::Sprites::get(mImgInactive));
        return;
    }
    scaleAll(mInitialScale);
    if (i)
        i->setMaterial(GetGreyMat());
}

void JustButton::SetInactiveStateAction(std::function<void()> action) {
    mInactionStateAction = std::move(action);
    // Taking the action away from an inactive button disables it; an active one stays enabled
    // either way.
    setEnabled(static_cast<bool>(mInactionStateAction) || mActive);
}

// Scales are set, not multiplied, so repeated presses cannot add up.
void JustButton::scaleAll(engine::Vector3 s) {
    if (gameObject())
        transform().setLocalScale(s);
    for (const auto& r : mRelatedObjects) {
        if (RectTransform* rt = r.tryGet())
            rt->setLocalScale(s);
    }
}

void JustButton::restoreScale() {
    // With the effect off, the scale is left as it is.
    if (mEnabledFX)
        scaleAll(mInitialScale);
}

void JustButton::SetPivot(RectTransform* rect, Vector2 pivot) {
    if (!rect)
        return;
    Vector2 size = rect->size();
    Vector2 p0 = rect->pivot();
    engine::Vector3 local = rect->localPosition();
    rect->setPivot(pivot);
    // The position moves by the pivot's shift in units. At size 100 x 40, going from (0.5, 0.5) to
    // (0, 1) moves it by -50 and +20, to the top left corner, so the rectangle stays put.
    rect->setLocalPosition(
        {local.x - (p0.x - pivot.x) * size.x, local.y - (p0.y - pivot.y) * size.y, local.z});
}

void JustButton::RefreshPivot(RectTransform* rect) {
    SetPivot(rect, PivotOf(mPivotForFX));
}

void JustButton::RefreshPivot() {
    RefreshPivot(rectTransform());
}

void JustButton::refreshAllPivots() {
    RefreshPivot(rectTransform());
    for (const auto& r : mRelatedObjects)
        RefreshPivot(r.tryGet());
}

void JustButton::onFirstFrame() {
    engine::Button::onFirstFrame();
    mPrePivot = mPivotForFX;
    if (mEnabledFX)
        refreshAllPivots();
}

void JustButton::onEnable() {
    engine::Button::onEnable();
    restoreScale();
}

void JustButton::onDisable() {
    engine::Button::onDisable();
    // A button switched off while held would otherwise stay shrunk.
    restoreScale();
}

bool JustButton::TakesPress() const {
    return isActiveAndEnabled() && isInteractable() && (mActive || mInactionStateAction);
}

void JustButton::onPointerDown(engine::PointerEventData& data) {
    if (!TakesPress())
        return;
    // TakesPress lets an inactive button through only when the action exists, so the call needs no
    // check.
    if (!mActive)
        mInactionStateAction();
    // Read again because the action may have called SetEnable(true): this same press then counts
    // in full, with callback and sound. If the button stays inactive, it only shrinks.
    if (mActive) {
        engine::Button::onPointerDown(data);
        Common::MiscExtension::Raise(onPointerDownAction);
    }
    if (mEnabledFX) {
        if (mPivotForFX != mPrePivot) {
            // Done before the shrink, since SetPivot reckons with the unscaled size.
            refreshAllPivots();
            mPrePivot = mPivotForFX;
        }
        scaleAll(mInitialScale * kPressScale);
    }
    if (mPlaySound && mActive)
        Common::MiscExtension::Raise(buttonSound);
}

void JustButton::onPointerUp(engine::PointerEventData& data) {
    if (mActive) {
        engine::Button::onPointerUp(data);
        Common::MiscExtension::Raise(onPointerUpAction);
    }
    // Outside the check, because a press on an inactive button shrinks it too.
    restoreScale();
}

void JustButton::onPointerClick(engine::PointerEventData& data) {
    if (mActive)
        engine::Button::onPointerClick(data);
}

void JustButton::onSelect() {
    if (mActive)
        engine::Button::onSelect();
}

void JustButton::onSubmit() {
    // A press and release at once: the action of a disabled button runs as for a click, and
    // the submit goes through only if the button is active by then.
    if (!TakesPress())
        return;
    if (!mActive)
        mInactionStateAction();
    if (mActive)
        engine::Button::onSubmit();
}

}  // namespace Utilities::Components
