#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/bounds.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
class Camera;
class Canvas;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Utilities::Components {

// Darkens the screen except a rectangular hole over a target, as in a tutorial: four bands
// around the hole catch every touch, the hole lets touches through to what lies under it.
//
// Built as a full-screen container centred on its canvas with the hole and the bands as
// children: the hole anchored at the centre, the top and bottom bands at the container's top
// and bottom edges, the left and right bands at its left and right edges. Every frame the bands
// are sized to reach from the container's edges to the hole.
class HoledLayerMask : public engine::Component {
public:
    HoledLayerMask() = default;
    HoledLayerMask(const HoledLayerMask& other)
        : engine::Component(other),
          rectContainer(other.rectContainer),
          imgHole(other.imgHole),
          imgLeft(other.imgLeft),
          imgRight(other.imgRight),
          imgTop(other.imgTop),
          imgBot(other.imgBot),
          testTarget(other.testTarget) {}
    static void describe(engine::TypeBuilder<HoledLayerMask>& t);

    engine::Ref<engine::RectTransform> rectContainer;
    engine::Ref<engine::Image> imgHole;
    engine::Ref<engine::Image> imgLeft;
    engine::Ref<engine::Image> imgRight;
    engine::Ref<engine::Image> imgTop;
    engine::Ref<engine::Image> imgBot;
    // For trying the mask out while building a scene (FocusTestTarget).
    engine::Ref<engine::RectTransform> testTarget;

    // Switches the component and its object together.
    void Active(bool pValue);
    // The bands' colour; the hole keeps its own.
    void SetColor(engine::Color pColor);
    // Covers everything: the hole shrinks to nothing.
    void Lock(bool pPostChecking);
    // The hole over a UI rectangle; it then follows the rectangle's size (not its position).
    void FocusToTargetImmediately(engine::RectTransform* pTarget, bool pPostChecking);
    // The same placement, leaving the hole's touch setting and without repeats; pTime unused.
    void FocusToTarget(engine::RectTransform* pTarget, float pTime);
    // A world sprite: 100 canvas units to a world unit, grown by the offset.
    void FocusToTargetImmediately(engine::SpriteRenderer* pTarget, engine::Canvas* pMainCanvas,
                                  engine::Camera* pWorldCamera, engine::Vector2 pOFfset);
    // A rectangle of a world-space canvas: its lossy scale plus the offset is the hole's size.
    void FocusToTargetImmediately(engine::RectTransform* pTarget, engine::Canvas* pMainCanvas,
                                  engine::Camera* pWorldCamera, engine::Vector2 pOFfset);
    // A sprite, or without one the world point posTarget with a hole of pOFfset.
    void FocusToTargetImmediately(engine::SpriteRenderer* pTarget, engine::Vector3 posTarget,
                                  engine::Canvas* pMainCanvas, engine::Camera* pWorldCamera,
                                  engine::Vector2 pOFfset);
    void FocusTestTarget() { FocusToTargetImmediately(testTarget.tryGet(), true); }
    engine::RectTransform* GetHoleTransform() const { return mRectHole.tryGet(); }
    // The hole darkens its rectangle except where the sprite is opaque.
    void CreateHoleFromSprite(const engine::Sprite* spriteToClone);
    void ClearSpriteMask();

    engine::RectTransform* CurrentTarget() const { return mCurrentTarget.tryGet(); }
    const engine::Bounds& ContainerBounds() const { return mBounds; }

    void onEnable() override;
    void onLateUpdate() override;

    // While true the hole keeps its size instead of following the target's.
    bool mTweening = false;

private:
    void TakeParts();
    void RefreshBounds();
    void PlaceOnUi(engine::RectTransform& pTarget);
    void PlaceAtWorldPoint(engine::Vector3 world, engine::Canvas* canvas, engine::Camera* camera,
                           engine::Vector2 size);
    void SetHoleTouches(bool catches);
    // Runs `again` on each of the next five frames.
    void Repeat(std::function<void()> again);
    void LayoutBands();

    engine::Ref<engine::RectTransform> mRectHole;
    engine::Ref<engine::RectTransform> mRectBorderLeft;
    engine::Ref<engine::RectTransform> mRectBorderRight;
    engine::Ref<engine::RectTransform> mRectBorderTop;
    engine::Ref<engine::RectTransform> mRectBorderBot;
    engine::Ref<engine::RectTransform> mCurrentTarget;
    engine::Bounds mBounds;
    std::shared_ptr<engine::Sprite> mHoleSprite;
};

}  // namespace Utilities::Components
