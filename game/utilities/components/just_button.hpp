#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/material.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Utilities::Components {

// Every menu button: shrinks to 95 % about a chosen pivot while pressed, plays the button
// sound, and has its own disabled state (grey or a swapped sprite) in which it never clicks.
// A disabled button with an inactive-state action can still be pressed: the action runs
// (and may enable it), the press shrinks it, but no click fires unless it became active.
// A submit (Enter, the pad's A) is let through or ignored exactly like a click.
class JustButton : public engine::Button {
public:
    enum class PivotForScale { Bot, Top, TopLeft, BotLeft, TopRight, BotRight, Center };

    // Set by the kit: the click sound every active press plays.
    static std::function<void()> buttonSound;
    static constexpr float kPressScale = 0.95f;

    JustButton() = default;
    // Copies (pooled or instantiated buttons) take the authored fields; code callbacks stay
    // with the original, whose captures they hold. A disabled copy, having no inactive-state
    // action, takes no press at all.
    JustButton(const JustButton& o);
    static void describe(engine::TypeBuilder<JustButton>& t);

    virtual void SetEnable(bool value);
    virtual void SetInactiveStateAction(std::function<void()> action);

    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;
    void onPointerClick(engine::PointerEventData& data) override;
    void onSelect() override;
    void onSubmit() override;

    // The button's image: the one set, else the target graphic when it is an image.
    engine::Image* img();
    std::shared_ptr<engine::Material> imgMaterial();
    void setImgMaterial(std::shared_ptr<engine::Material> m);
    // The target graphic's rectangle (null without a target graphic).
    engine::RectTransform* rectTransform() const;
    const std::vector<engine::Ref<engine::RectTransform>>& relatedObjects() const {
        return mRelatedObjects;
    }

    void RefreshPivot();
    void RefreshPivot(engine::RectTransform* rect);
    // Changes the pivot without moving the rectangle on screen; a missing rectangle is skipped.
    static void SetPivot(engine::RectTransform* rect, engine::Vector2 pivot);
    static engine::Vector2 PivotOf(PivotForScale p);
    // "Greyscale", loaded on first need and kept for the process.
    static std::shared_ptr<engine::Material> GetGreyMat();
    bool Enabled() const { return enabled() && mActive; }
    // Whether a press or submit does anything: shown, interactable, and active or with an
    // inactive-state action to run.
    bool TakesPress() const;

    PivotForScale mPivotForFX = PivotForScale::Center;
    bool mEnabledFX = true;
    engine::Ref<engine::Image> mImg;
    std::vector<engine::Ref<engine::RectTransform>> mRelatedObjects;
    engine::Vector3 mInitialScale{1.0f, 1.0f, 1.0f};
    bool mPlaySound = true;
    bool mImgSwapEnabled = false;
    std::string mImgActive;
    std::string mImgInactive;
    PivotForScale mPrePivot = PivotForScale::Center;
    std::function<void()> mInactionStateAction;
    bool mActive = true;
    std::function<void()> onPointerDownAction;
    std::function<void()> onPointerUpAction;

protected:
    void restoreScale();

private:
    void scaleAll(engine::Vector3 s);
    void refreshAllPivots();

    static std::shared_ptr<engine::Material> mGreyMat;
};

}  // namespace Utilities::Components
