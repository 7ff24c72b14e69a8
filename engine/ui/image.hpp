#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

// A sprite (or a plain colour without one) over the rectangle. One sprite pixel is one canvas
// unit (divided by pixelsPerUnitMultiplier).
//   Simple: stretched over the rectangle (or fitted inside it with preserveAspect).
//   Sliced: the border pixels keep their size, the middle stretches.
//   Tiled: the sprite repeats from the bottom-left corner, the last row and column cut.
//   Filled: only fillAmount (0..1) of the picture, growing from fillOrigin horizontally,
//           vertically or around the centre (Radial360; origin 0 bottom, 1 right, 2 top,
//           3 left; Horizontal origin 0 left, 1 right; Vertical 0 bottom, 1 top).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() = default;
    Image(const Image&) = default;
    static void describe(TypeBuilder<Image>& t);

    // Null draws the plain colour. setSpriteName looks the name up through Sprites.
    const std::shared_ptr<Sprite>& sprite() const;
    void setSprite(std::shared_ptr<Sprite> sprite);
    void setSpriteName(std::string name);

    // Drawn instead of the sprite while set (a control's sprite-swap state); null clears it.
    void setOverrideSprite(std::shared_ptr<Sprite> sprite) { override_ = std::move(sprite); }
    const std::shared_ptr<Sprite>& overrideSprite() const { return override_; }

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float a);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool c) { fillClockwise_ = c; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool p) { preserveAspect_ = p; }
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool f) { fillCenter_ = f; }
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void setPixelsPerUnitMultiplier(float m) { ppuMultiplier_ = m > 0 ? m : 1.0f; }

    // The sprite's size in pixels (zero without one).
    Vector2 nativeSize() const;
    // Gives the rectangle the sprite's pixel size.
    void setNativeSize();

    void populate(UiMesh& mesh, const UiDrawContext& context) override;
    float preferredWidth() const override { return nativeSize().x / ppuMultiplier_; }
    float preferredHeight() const override { return nativeSize().y / ppuMultiplier_; }

private:
    Rect drawRect(const Rect& r) const;
    void simple(UiMesh& mesh, const Rect& r) const;
    void sliced(UiMesh& mesh, const Rect& r) const;
    void tiled(UiMesh& mesh, const Rect& r) const;
    void filled(UiMesh& mesh, const Rect& r) const;
    void radial(UiMesh& mesh, const Rect& r) const;

    std::string spriteName_;
    mutable std::string resolvedName_;
    mutable std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> override_;
    // What this draw uses: the override or the sprite.
    const std::shared_ptr<Sprite>& shown() const { return override_ ? override_ : sprite(); }
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    float ppuMultiplier_ = 1.0f;
};

}  // namespace engine
