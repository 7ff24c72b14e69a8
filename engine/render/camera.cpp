/*
 * Converts points between world, viewport and screen space, and keeps a list of all cameras from
 * which the main one is chosen. A point goes from world to camera space, then to viewport
 * coordinates of 0 to 1 across the view, then to screen pixels; the way back undoes the steps in
 * reverse. In viewport and screen points z is the distance in front of the camera, and it must be
 * carried along for the way back to work. Picking on a plane and the frustum planes are built on
 * the same conversions.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/mathf.hpp"

namespace engine {
namespace {

// Holds plain pointers and owns nothing: constructors add, the destructor removes. Being a local
// static, the list exists by the time the first camera asks for it.
std::vector<Camera*>& registry() {
    static std::vector<Camera*> list;
    return list;
}

bool live(const Camera* c) {
    return c->isActiveAndEnabled();
}

}  // namespace

Camera::Camera() {
    // slot_ is the camera's own index in the registry, kept true for all cameras so that the
    // destructor finds its entry without a search.
    slot_ = registry().size();
    registry().push_back(this);
}

Camera::Camera(const Camera& o)
    : Component(o),
      main_(o.main_),
      orthographic_(o.orthographic_),
      orthographicSize_(o.orthographicSize_),
      fieldOfView_(o.fieldOfView_),
      near_(o.near_),
      far_(o.far_),
      aspectOverride_(o.aspectOverride_),
      viewportPos_(o.viewportPos_),
      viewportSize_(o.viewportSize_),
      background_(o.background_),
      useGradient_(o.useGradient_),
      gradientBottom_(o.gradientBottom_) {
    // The copy is a camera of its own and needs its own slot; sharing the source's would make the
    // destructor erase the wrong entry.
    slot_ = registry().size();
    registry().push_back(this);
}

Camera::~Camera() {
    auto& r = registry();
    // Erasing moves later entries down by one, so their slots are rewritten: with four cameras,
    // removing slot 1 turns 2 and 3 into 1 and 2. The remaining cameras keep their order.
    r.erase(r.begin() + static_cast<std::ptrdiff_t>(slot_));
    for (std::size_t i = slot_; i < r.size(); ++i)
        r[i]->slot_ = i;
}

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("main", &Camera::main_, "the scene's main camera when it is the first so flagged")
        .field("orthographic", &Camera::orthographic_)
        .field("orthographicSize", &Camera::orthographicSize_, "half height in world units")
        .field("fieldOfView", &Camera::fieldOfView_, "vertical, degrees (perspective)")
        .field("nearClipPlane", &Camera::near_)
        .field("farClipPlane", &Camera::far_)
        .field("aspect", &Camera::aspectOverride_, "0 follows the screen")
        .field("viewportPosition", &Camera::viewportPos_)
        .field("viewportSize", &Camera::viewportSize_)
        .field("backgroundColor", &Camera::background_, "top colour with a gradient")
        .field("useGradient", &Camera::useGradient_)
        .field("gradientBottom", &Camera::gradientBottom_);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    std::vector<int> bestPath, path;
    for (Camera* c : registry()) {
        if (!c->main_ || !live(c))
            continue;
        c->gameObject()->hierarchyPath(path);
        // Vectors compare element by element, so path {0, 2} beats {1}, and a path beats any
        // longer one that begins with it. The choice thus follows the hierarchy, not the order of
        // creation; with no enabled camera flagged, the result is null.
        if (!best || path < bestPath) {
            best = c;
            bestPath = path;
        }
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : registry()) {
        if (live(c))
            out.push_back(c);
    }
    return out;
}

float Camera::pixelWidth() const {
    return static_cast<float>(Screen::width()) * viewportSize_.x;
}

float Camera::pixelHeight() const {
    return static_cast<float>(Screen::height()) * viewportSize_.y;
}

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f)
        return aspectOverride_;
    float h = pixelHeight();
    // A view without height falls back to a square shape instead of dividing by zero.
    return h > 0.0f ? pixelWidth() / h : 1.0f;
}

// An orthographic view has the same height at any distance; a perspective one grows with it: 60
// degrees at distance 10 gives tan(30) x 10, about 5.77.
float Camera::halfHeightAt(float distance) const {
    if (orthographic_)
        return orthographicSize_;
    return std::tan(fieldOfView_ * 0.5f * mathf::kDeg2Rad) * distance;
}

// Uses only position and rotation, so the scale of the camera's object does not affect the view.
Vector3 Camera::toLocal(Vector3 world) const {
    const Transform& t = transform();
    return t.rotation().inverse() * (world - t.position());
}

Vector3 Camera::toWorld(Vector3 local) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
    Vector3 v = toLocal(world);
    float hh = halfHeightAt(v.z);
    // In perspective the view shrinks to nothing at the camera itself, so a point at distance 0
    // gets the centre instead of a division by zero.
    if (std::fabs(hh) < 1e-12f)
        return {0.5f, 0.5f, v.z};
    float hw = hh * aspect();
    // With orthographicSize 5, a point 2.5 above the axis gives 2.5 / 10 + 0.5 = 0.75. A negative
    // z means the point is behind the camera, where perspective mirrors x and y, so callers should
    // look at z first.
    return {v.x / (2.0f * hw) + 0.5f, v.y / (2.0f * hh) + 0.5f, v.z};
}

// vp.z is a distance from the camera, not a world z. At distance 0 in perspective, all viewport
// points land on the camera's position.
Vector3 Camera::viewportToWorldPoint(Vector3 vp) const {
    float hh = halfHeightAt(vp.z);
    float hw = hh * aspect();
    return toWorld({(vp.x - 0.5f) * 2.0f * hw, (vp.y - 0.5f) * 2.0f * hh, vp.z});
}

Vector3 Camera::viewportToScreenPoint(Vector3 vp) const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    return {(viewportPos_.x + vp.x * viewportSize_.x) * sw,
            (viewportPos_.y + vp.y * viewportSize_.y) * sh, vp.z};
}

Vector3 Camera::screenToViewportPoint(Vector3 s) const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    float w = viewportSize_.x > 0.0f ? viewportSize_.x : 1.0f;
    float h = viewportSize_.y > 0.0f ? viewportSize_.y : 1.0f;
    // For a viewport over the right half of a 1920 wide screen, s.x = 1440 gives (0.75 - 0.5) /
    // 0.5 = 0.5, its middle. A size of zero or less is replaced by 1 to keep the division defined.
    return {(s.x / sw - viewportPos_.x) / w, (s.y / sh - viewportPos_.y) / h, s.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

// Runs a line through the pixel from the near to the far distance and finds where it meets the
// plane. With a.z = -9.7 and b.z = 990, plane 0 gives t = 9.7 / 999.7, about 0.0097.
std::optional<Vector3> Camera::screenToWorldOnPlane(Vector2 screen, float worldZ) const {
    Vector3 a = screenToWorldPoint({screen.x, screen.y, near_});
    Vector3 b = screenToWorldPoint({screen.x, screen.y, far_});
    float dz = b.z - a.z;
    // The line runs along the plane, so there is no single point to return.
    if (std::fabs(dz) < 1e-9f)
        return std::nullopt;
    float t = (worldZ - a.z) / dz;
    // t is not clamped, so the point may lie nearer than near_ or beyond far_, even behind the
    // camera.
    return a + (b - a) * t;
}

FrustumPlanes Camera::frustumPlanes() const {
    // Corners at the near and far distances: n = near, f = far; l/r, b/t.
    auto corner = [&](float x, float y, float d) { return viewportToWorldPoint({x, y, d}); };
    Vector3 nlb = corner(0, 0, near_), nrb = corner(1, 0, near_), nlt = corner(0, 1, near_),
            nrt = corner(1, 1, near_);
    // Three corners fix a plane, so the far top right one is not needed.
    Vector3 flb = corner(0, 0, far_), frb = corner(1, 0, far_), flt = corner(0, 1, far_);
    FrustumPlanes p;
    p[0] = Plane::fromPoints(nlb, nlt, flb);  // left
    p[1] = Plane::fromPoints(nrb, frb, nrt);  // right
    p[2] = Plane::fromPoints(nlb, flb, nrb);  // bottom
    p[3] = Plane::fromPoints(nlt, nrt, flt);  // top
    p[4] = Plane::fromPoints(nlb, nrb, nlt);  // near
    p[5] = Plane::fromPoints(flb, flt, frb);  // far
    // Whatever the handedness of the corners, make every normal face the middle of the box.
    Vector3 mid = viewportToWorldPoint({0.5f, 0.5f, (near_ + far_) * 0.5f});
    for (Plane& pl : p) {
        // Negating both the normal and the distance keeps the same plane and swaps its sides, so a
        // point with a negative signed distance to any of the six is outside the view.
        if (pl.signedDistance(mid) < 0.0f) {
            pl.normal = -pl.normal;
            pl.distance = -pl.distance;
        }
    }
    return p;
}

}  // namespace engine
