/*
 * Keeps the list of enabled virtual cameras, picks the one to show, and moves each toward its
 * follow target. Enabling a camera makes sure the frame hook exists and puts the camera on the
 * list; the hook then calls step, which follows first and confines last. Sibling components do the
 * framing and confining when they are present and enabled.
 */
#include "packages/camera/virtual_camera.hpp"

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "packages/camera/camera_confiner.hpp"
#include "packages/camera/camera_updater.hpp"
#include "packages/camera/framing_transposer.hpp"

namespace vcam {
namespace {

// Only cameras between onEnable and onDisable are listed, so the list never holds a dead one.
std::vector<VirtualCamera*>& enabledList() {
    static std::vector<VirtualCamera*> list;
    return list;
}

// Starts at 1, so a stamp of 0 means the camera has not been enabled yet.
std::uint64_t nextStamp() {
    static std::uint64_t counter = 0;
    return ++counter;
}

template <class T>
T* activeSibling(const engine::Component& c) {
    // A disabled sibling counts as absent: with its transposer off, a camera falls back to plain
    // following.
    T* found = c.gameObject()->getComponent<T>();
    return found && found->enabled() ? found : nullptr;
}

}  // namespace

void VirtualCamera::describe(engine::TypeBuilder<VirtualCamera>& t) {
    t.field("follow", &VirtualCamera::follow_, "the transform to follow; empty stays put")
        .field("priority", &VirtualCamera::priority_, "the highest enabled one is shown")
        .field("orthographic", &VirtualCamera::orthographic_)
        .field("orthographicSize", &VirtualCamera::orthographicSize_, "half height, world units")
        .field("fieldOfView", &VirtualCamera::fieldOfView_, "vertical, degrees (perspective)")
        .field("nearClipPlane", &VirtualCamera::near_)
        .field("farClipPlane", &VirtualCamera::far_)
        .method("SetPriority", &VirtualCamera::setPriority)
        .method("ClearFollow", &VirtualCamera::clearFollow)
        .method("TeleportToTarget", &VirtualCamera::teleportToTarget)
        .method("ResetDamping", &VirtualCamera::resetDamping);
}

// Returns a copy, so enabling or disabling a camera during a walk over the result does not disturb
// the loop.
std::vector<VirtualCamera*> VirtualCamera::allEnabled() {
    return enabledList();
}

VirtualCamera* VirtualCamera::highestPriority() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : enabledList()) {
        // Two cameras of priority 10 with stamps 3 and 5 give the one with stamp 5.
        if (!best || c->priority_ > best->priority_ ||
            (c->priority_ == best->priority_ && c->stamp_ > best->stamp_))
            best = c;
    }
    return best;
}

LensSettings VirtualCamera::lens() const {
    return {orthographic_, orthographicSize_, fieldOfView_, near_, far_};
}

void VirtualCamera::setLens(const LensSettings& lens) {
    orthographic_ = lens.orthographic;
    orthographicSize_ = lens.orthographicSize;
    fieldOfView_ = lens.fieldOfView;
    near_ = lens.nearClipPlane;
    far_ = lens.farClipPlane;
}

CameraState VirtualCamera::state() const {
    const engine::Transform& t = transform();
    return {t.position(), t.rotation(), lens()};
}

void VirtualCamera::teleportToTarget() {
    // The jump below centres the target. If the transposer wants it elsewhere on screen, the
    // pending reset makes its next step cover the rest without damping.
    resetDamping();
    engine::Transform* target = follow();
    if (!target)
        return;
    const engine::Vector3 to = target->position();
    const engine::Vector3 here = transform().position();
    transform().setPosition({to.x, to.y, here.z});
    confine(CameraUpdater::viewAspect());
}

void VirtualCamera::resetDamping() {
    // Looks the transposer up whether it is enabled or not, so a disabled one keeps the reset for
    // its first step after being enabled.
    if (auto* transposer = gameObject()->getComponent<FramingTransposer>())
        transposer->resetDamping();
}

void VirtualCamera::step(float dt, float aspect) {
    if (auto* transposer = activeSibling<FramingTransposer>(*this)) {
        transposer->step(*this, dt, aspect);
    } else if (engine::Transform* target = follow()) {
        const engine::Vector3 to = target->position();
        transform().setPosition({to.x, to.y, transform().position().z});
    }
    // Confining has to come after following, since the follow move could take the view out of the
    // box again.
    confine(aspect);
}

void VirtualCamera::confine(float aspect) {
    if (auto* confiner = activeSibling<CameraConfiner>(*this))
        confiner->confine(*this, aspect);
}

void VirtualCamera::onEnable() {
    CameraUpdater::install(engine::Application::current());
    // Each enabling takes a new stamp, so switching a camera off and on again makes it win ties of
    // priority.
    stamp_ = nextStamp();
    enabledList().push_back(this);
}

void VirtualCamera::onDisable() {
    std::erase(enabledList(), this);
}

}  // namespace vcam
