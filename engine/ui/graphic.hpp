#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"
#include "engine/render/material.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/ui_mesh.hpp"

namespace engine {

class Canvas;
class RectTransform;

// How finely a graphic is shown: device pixels per local unit (text rasterises at it).
struct UiDrawContext {
    float pixelsPerUnit = 1.0f;
};

// Base of everything a canvas draws. A graphic fills a UiMesh in its rectangle's local units;
// the canvas places, tints (colour times the canvas groups' alpha), clips and draws it in
// hierarchy order. Hit tests use graphics too: one that is on, enabled and a raycast target
// catches the pointer inside its rectangle.
class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    static void describe(TypeBuilder<Graphic>& t);

    void onCreate() override;

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool r) { raycastTarget_ = r; }
    // Null is the default look.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    // Multiplied into the colour by controls, so their state looks (tints, a toggle's check
    // mark fading) never overwrite the colour that game code sets.
    Color stateTint() const { return stateTint_; }
    void setStateTint(Color c) { stateTint_ = c; }
    float stateAlpha() const { return stateAlpha_; }
    void setStateAlpha(float a) { stateAlpha_ = a; }
    // The colour as drawn: colour times the state tint and alpha.
    Color shownColor() const;

    RectTransform& rectTransform() const;
    // The nearest canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;

    virtual void populate(UiMesh& mesh, const UiDrawContext& context) = 0;
    // Whether a point in local units catches the pointer (inside the rectangle by default).
    virtual bool hitTest(Vector2 local) const;
    // The size this graphic would like, for layouts (0 when it has no opinion).
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }

protected:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    Color stateTint_ = Color::white();
    float stateAlpha_ = 1.0f;
};

}  // namespace engine
