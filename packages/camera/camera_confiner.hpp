#pragma once

#include "engine/core/component.hpp"
#include "engine/math/bounds.hpp"
#include "engine/math/vector3.hpp"
#include "engine/types/type_builder.hpp"

namespace vcam {

class VirtualCamera;

// Keeps the whole view of the virtual camera on its object inside a world-space box (the
// level's bounds), on x and y. The view is the lens's rectangle: half height = orthographic
// size, half width = that times the aspect. For a perspective lens it is the frustum's rectangle
// where it cuts the plane z = 0, the plane the level lives on; a camera at or behind that plane
// is left alone. On an axis where the box is smaller than the view, the view is centred on the
// box instead. The camera is taken as unrotated.
//
// This is a plain box, not a physics collider. Until a box with a positive width and height is
// set, the confiner does nothing.
class CameraConfiner : public engine::Component {
public:
    CameraConfiner() = default;
    static void describe(engine::TypeBuilder<CameraConfiner>& t);

    bool hasBounds() const { return size_.x > 0.0f && size_.y > 0.0f; }
    engine::Bounds bounds() const { return {center_, size_}; }
    void setBounds(const engine::Bounds& box) { setBounds(box.center, box.size()); }
    void setBounds(engine::Vector3 center, engine::Vector3 size) {
        center_ = center;
        size_ = size;
    }
    void clearBounds() { size_ = {}; }

    // Where a camera at `position` with a view of those half extents may be.
    engine::Vector3 confinedPosition(engine::Vector3 position, float halfWidth,
                                     float halfHeight) const;

    // Moves `camera` (which lives on this object) back inside the box.
    void confine(VirtualCamera& camera, float aspect) const;

private:
    engine::Vector3 center_;
    engine::Vector3 size_;
};

}  // namespace vcam
