/*
 * Shows or hides a group of renderers as one unit, depending on whether any of their world boxes
 * meets the camera's view. On its first frame a non-static group joins the scene's culler, which
 * from then on calls InSidePlanes and the two Make methods, while a static group stays out of that
 * list. Both kinds are also tested once right there if the culler already has its camera.
 */
#include "game/utilities/components/occlusion_culled_renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"
#include "game/utilities/components/occlusion_culler.hpp"

namespace Utilities::Components {

// The enum names are listed in the order of the enumerators' values, 0 to 2.
void OcclusionCulledRenderer::describe(engine::TypeBuilder<OcclusionCulledRenderer>& t) {
    t.field("isStatic", &OcclusionCulledRenderer::isStatic,
            "tested once on its first frame; otherwise on every camera move")
        .field("renderers", &OcclusionCulledRenderer::renderers)
        .enumField("scheme", &OcclusionCulledRenderer::scheme, {"Self", "Manual", "Children"})
        .method("CacheRenderers", &OcclusionCulledRenderer::CacheRenderers);
}

// Skips renderers that are gone and those already in the wanted state, so repeated calls with the
// same state set nothing.
void OcclusionCulledRenderer::Switch(bool on) {
    for (const auto& r : renderers) {
        engine::Renderer* renderer = r.tryGet();
        if (renderer && renderer->enabled() != on)
            renderer->setEnabled(on);
    }
}

void OcclusionCulledRenderer::MakeVisible() {
    Switch(true);
}

void OcclusionCulledRenderer::MakeInvisible() {
    Switch(false);
}

// Reports what was drawn, so a group that was switched off cannot be brought back by this test;
// culling goes by InSidePlanes instead.
bool OcclusionCulledRenderer::IsVisible() const {
    for (const auto& r : renderers) {
        if (const engine::Renderer* renderer = r.tryGet(); renderer && renderer->isVisible())
            return true;
    }
    return false;
}

bool OcclusionCulledRenderer::InsideCamera(const engine::Camera& pCamera) const {
    return InSidePlanes(pCamera.frustumPlanes());
}

// Uses the boxes, whatever the enabled state, so a hidden group can be found in view again. An
// empty group counts as outside.
bool OcclusionCulledRenderer::InSidePlanes(const engine::FrustumPlanes& planes) const {
    for (const auto& r : renderers) {
        const engine::Renderer* renderer = r.tryGet();
        if (renderer && engine::Frustum::intersects(planes, renderer->worldBounds()))
            return true;
    }
    return false;
}

// When nothing is found, Self and Children both leave the present list as it was. Manual keeps the
// list filled by hand.
void OcclusionCulledRenderer::CacheRenderers() {
    switch (scheme) {
        case RendererCachingScheme::Self:
            if (auto* own = gameObject()->getComponent<engine::Renderer>())
                renderers = {own};
            else
                engine::Log::warning(
                    "{} has DistanceCulledRenderer component with SELF caching "
                    "scheme but has no renderer component!",
                    gameObject()->name());
            break;
        case RendererCachingScheme::Children: {
            const auto found = gameObject()->getComponentsInChildren<engine::Renderer>(false);
            if (!found.empty())
                renderers.assign(found.begin(), found.end());
            break;
        }
        case RendererCachingScheme::Manual:
            break;
    }
}

void OcclusionCulledRenderer::onFirstFrame() {
    OcclusionCuller* culler = OcclusionCuller::Instance();
    if (!culler)
        return;
    // A static group leaves mCuller empty, so onDestroy has nothing to take it out of.
    if (!isStatic) {
        culler->Register(this);
        mCuller = culler;
    }
    // The culler skips its test while the camera is still, so a group that joins then would
    // otherwise stay shown until the next move.
    engine::Camera* camera = culler->mainCamera.tryGet();
    if (culler->initialized && camera && !InsideCamera(*camera))
        MakeInvisible();
}

void OcclusionCulledRenderer::onDestroy() {
    // The culler it joined, not a fresh search: a scene going away destroys its culler first
    // and then every group, and a search for each would cost the square of their number.
    if (OcclusionCuller* culler = mCuller.tryGet())
        culler->UnRegister(this);
}

}  // namespace Utilities::Components
