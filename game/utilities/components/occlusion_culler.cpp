/*
 * Keeps a list of renderer groups and, once per frame after the cameras have moved, shows those in
 * view and hides the rest. A routine started on the first frame finds the main camera and sets
 * initialized; the frame hook does nothing before that. Each test stores the camera's pose, size
 * and aspect, and later frames compare against these to skip the work. Groups find the culler
 * through the shared mInstance.
 */
#include "game/utilities/components/occlusion_culler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "game/utilities/components/occlusion_culled_renderer.hpp"

namespace Utilities::Components {
namespace {

// The engine's own == is exact; a camera that settles by rounding counts as still.
bool near(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    // Squared distance, so the limit is 0.00001 units.
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}
bool near(engine::Quaternion a, engine::Quaternion b) {
    // The absolute value is needed because q and -q are the same rotation.
    return std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1.0f - 1e-6f;
}

// A camera set beforehand skips the loop; otherwise the search is repeated each frame until one
// turns up.
engine::Routine waitForCamera(OcclusionCuller* culler) {
    while (!culler->mainCamera) {
        culler->mainCamera = engine::Camera::main();
        if (!culler->mainCamera)
            co_await engine::nextFrame();
    }
    culler->initialized = true;
}

}  // namespace

void OcclusionCuller::describe(engine::TypeBuilder<OcclusionCuller>& t) {
    t.field("mainCamera", &OcclusionCuller::mainCamera, "the main camera when empty");
}

// A found culler is stored, so later calls skip the search; while there is none, each call
// searches again.
OcclusionCuller* OcclusionCuller::Instance() {
    if (OcclusionCuller* c = mInstance.tryGet())
        return c;
    OcclusionCuller* found = engine::GameObject::findObjectOfType<OcclusionCuller>(true);
    mInstance = found;
    return found;
}

void OcclusionCuller::Register(OcclusionCulledRenderer* pObj) {
    if (!pObj)
        return;
    // A group listed twice would be tested and counted twice.
    if (std::none_of(culledRenderers.begin(), culledRenderers.end(),
                     [pObj](const auto& r) { return r.tryGet() == pObj; }))
        culledRenderers.emplace_back(pObj);
}

void OcclusionCuller::UnRegister(OcclusionCulledRenderer* pObj) {
    std::erase_if(culledRenderers, [pObj](const auto& r) { return r.tryGet() == pObj; });
}

void OcclusionCuller::onCreate() {
    // The first culler keeps the place; a later one does not replace it while it lives.
    if (!mInstance)
        mInstance = this;
    // After the cameras' own pass in the same phase, so the view tested is the one drawn.
    if (engine::Application* app = engine::Application::tryCurrent())
        mPass = engine::FrameHook(*app, engine::AppPhase::PostLate, [this] {
            if (initialized && isActiveAndEnabled())
                Test();
        });
}

void OcclusionCuller::onFirstFrame() {
    startRoutine(waitForCamera(this));
}

// Hidden groups would stay hidden with no pass running to bring them back.
void OcclusionCuller::onDisable() {
    for (const auto& r : culledRenderers) {
        if (OcclusionCulledRenderer* group = r.tryGet())
            group->MakeVisible();
    }
    // Back on, it tests again whatever the camera did meanwhile.
    mTestedOnce = false;
}

void OcclusionCuller::onDestroy() {
    // The hook's callback holds a bare this, so it must go before the object does.
    mPass.remove();
    if (mInstance.tryGet() == this)
        mInstance.reset();
}

// Compares with the last tested view, not the last frame, so a slow drift adds up until it passes
// the limit and triggers a test.
bool OcclusionCuller::CameraStill(const engine::Camera& camera) const {
    const engine::Transform& t = camera.gameObject()->transform();
    return mTestedOnce && near(t.position(), mLastCamPos) && near(t.rotation(), mLastCamRot) &&
           camera.orthographicSize() == mLastCamSize && camera.aspect() == mLastCamAspect;
}

void OcclusionCuller::Test() {
    engine::Camera* camera = mainCamera.tryGet();
    if (!camera || CameraStill(*camera))
        return;
    const engine::Transform& t = camera->gameObject()->transform();
    mLastCamPos = t.position();
    mLastCamRot = t.rotation();
    mLastCamSize = camera->orthographicSize();
    mLastCamAspect = camera->aspect();
    mTestedOnce = true;
    ++mTests;
    const engine::FrustumPlanes planes = camera->frustumPlanes();
    visibleCount = 0;
    // Dropping dead entries first is what lets the loop below use each group without a null check.
    std::erase_if(culledRenderers, [](const auto& r) { return !r.tryGet(); });
    for (const auto& r : culledRenderers) {
        OcclusionCulledRenderer* group = r.tryGet();
        if (group->InSidePlanes(planes)) {
            group->MakeVisible();
            // Counts groups, not single renderers.
            ++visibleCount;
        } else {
            group->MakeInvisible();
        }
    }
}

}  // namespace Utilities::Components
