#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/types/type_builder.hpp"

namespace Utilities::Components {

// Fits an orthographic camera to the screen's shape: 10.8 world units across on screens as
// narrow as 9:16 or narrower, 19.2 units high on wider ones.
class ResolutionFixer : public engine::Component {
public:
    static constexpr float kNarrowAspect = 0.5625f;
    static constexpr float kWidthUnits = 10.8f;
    static constexpr float kWideSize = 9.6f;

    ResolutionFixer() = default;
    ResolutionFixer(const ResolutionFixer&) = default;
    static void describe(engine::TypeBuilder<ResolutionFixer>& t) {
        t.field("camera", &ResolutionFixer::camera);
    }

    engine::Ref<engine::Camera> camera;

    void onEnable() override { Match(); }
    void Match();
};

}  // namespace Utilities::Components
