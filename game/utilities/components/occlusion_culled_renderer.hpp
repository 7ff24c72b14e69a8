#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "game/utilities/components/occlusion_culler.hpp"

namespace Utilities::Components {

// The renderers of one object, switched off together while none of them is in the main
// camera's view. A non-static group is tested by the scene's OcclusionCuller whenever the
// camera moves; a static one only on its first frame, and then keeps that state for the rest
// of the scene (for things the camera never comes back to).
class OcclusionCulledRenderer : public engine::Component {
public:
    enum class RendererCachingScheme { Self = 0, Manual = 1, Children = 2 };

    OcclusionCulledRenderer() = default;
    OcclusionCulledRenderer(const OcclusionCulledRenderer& other)
        : engine::Component(other),
          isStatic(other.isStatic),
          renderers(other.renderers),
          scheme(other.scheme) {}
    static void describe(engine::TypeBuilder<OcclusionCulledRenderer>& t);

    bool isStatic = true;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    RendererCachingScheme scheme = RendererCachingScheme::Self;

    void MakeVisible();
    void MakeInvisible();
    // Some renderer of the group was drawn by a camera in the last frame.
    bool IsVisible() const;
    bool InsideCamera(const engine::Camera& pCamera) const;
    // Some renderer's world box meets the view.
    bool InSidePlanes(const engine::FrustumPlanes& planes) const;
    // Fills `renderers` by `scheme`; for setting scenes up.
    void CacheRenderers();

    void onFirstFrame() override;
    void onDestroy() override;

private:
    void Switch(bool on);

    engine::Ref<OcclusionCuller> mCuller;
};

}  // namespace Utilities::Components
