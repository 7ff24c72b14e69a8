#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

// A UI rectangle placed inside its parent's rectangle. The anchors (normalised points of the
// parent rectangle) fix a reference area; the size is that area's span plus sizeDelta, and the
// pivot lands anchoredPosition away from the anchor point under it. The object's Transform
// keeps the resulting local position, so world positions, scale and rotation work as usual;
// moving the Transform directly (a tween, a re-parent) moves the anchored position with it.
class RectTransform : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    static void describe(TypeBuilder<RectTransform>& t);

    // The object's RectTransform, added when it has none.
    static RectTransform& of(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 a);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 a);
    void setAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    // Moves the rectangle around its anchored position (see keepPlaceWhileSettingPivot).
    void setPivot(Vector2 p);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);
    // The anchored position with the Transform's local z.
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vector3 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 s);
    // Sets the computed size along the axes whose anchors meet; stretched axes keep the span
    // the anchors give them.
    void setSize(Vector2 size);
    // Sets sizeDelta so the computed size is `size` on both axes, stretched or not.
    void setSizeWithCurrentAnchors(Vector2 size);
    // Left/bottom and right/top edges relative to the anchor area.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsets(Vector2 min, Vector2 max);

    // The rectangle in local units relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    float width() const { return rect().width; }
    float height() const { return rect().height; }

    // The Transform's local pose, kept in step with the anchored position.
    Vector3 localPosition() const;
    void setLocalPosition(Vector3 p);
    Vector3 localScale() const;
    void setLocalScale(Vector3 s);
    Quaternion localRotation() const;
    void setLocalRotation(Quaternion q);
    Vector3 position() const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> worldCorners() const;
    // A world point in the rectangle's local units (relative to the pivot).
    Vector2 worldToLocal(Vector3 world) const;

    RectTransform* parentRect() const;
    // The parent's rectangle size; zero for a root.
    Vector2 parentSize() const;

    // Writes the local position for the current anchors, parent size and anchored position, for
    // this rectangle and everything below it. Drawing and hit tests call it; code that reads
    // world positions right after a resize may too.
    void refreshTree();
    void refresh() const;
    // Refreshes the ancestors first, for world-space reads.
    void refreshChain() const;

private:
    Vector2 anchorReference() const;
    void adoptExternalMove() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    // The local position last written, to notice moves made through the Transform.
    mutable Vector3 written_;
    mutable bool hasWritten_ = false;
};

}  // namespace engine
