/*
 * Shifts a virtual camera so that its view stays within the box: confine turns the lens and the
 * distance to the plane into half extents, and confinedPosition limits x and y separately and
 * leaves z alone.
 */
#include "packages/camera/camera_confiner.hpp"

#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/math/mathf.hpp"
#include "packages/camera/virtual_camera.hpp"

namespace vcam {
namespace {

// A half box of 10 around 0 with a half view of 4 allows positions from -6 to 6. With a half view
// above 10 the two limits would cross, hence the centre.
float confineAxis(float position, float center, float halfBox, float halfView) {
    if (halfView >= halfBox)
        return center;
    return engine::mathf::clamp(position, center - halfBox + halfView, center + halfBox - halfView);
}

}  // namespace

void CameraConfiner::describe(engine::TypeBuilder<CameraConfiner>& t) {
    t.field("center", &CameraConfiner::center_, "the box's centre, world units")
        .field("size", &CameraConfiner::size_,
               "the box's full size; 0 wide or high confines nothing");
}

engine::Vector3 CameraConfiner::confinedPosition(engine::Vector3 position, float halfWidth,
                                                 float halfHeight) const {
    if (!hasBounds())
        return position;
    return {confineAxis(position.x, center_.x, size_.x * 0.5f, halfWidth),
            confineAxis(position.y, center_.y, size_.y * 0.5f, halfHeight), position.z};
}

void CameraConfiner::confine(VirtualCamera& camera, float aspect) const {
    if (!hasBounds())
        return;
    const engine::Vector3 at = camera.transform().position();
    const LensSettings lens = camera.lens();
    // The camera looks toward +z, so the plane z = 0 lies -z in front of it.
    const float distance = -at.z;
    // An orthographic view has the same size at every distance, so only a perspective lens needs
    // the plane in front of it.
    if (!lens.orthographic && distance <= 0.0f)
        return;
    const float halfHeight = std::abs(lens.halfHeightAt(distance));
    const engine::Vector3 to = confinedPosition(at, halfHeight * aspect, halfHeight);
    if (!(to == at))
        camera.transform().setPosition(to);
}

}  // namespace vcam
