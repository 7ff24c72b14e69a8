#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/image.hpp"

namespace Utilities::Components {

// Names a cell's background image for the scene's own code; it does nothing by itself.
class ImageWithBackground : public engine::Component {
public:
    ImageWithBackground() = default;
    ImageWithBackground(const ImageWithBackground&) = default;
    static void describe(engine::TypeBuilder<ImageWithBackground>& t) {
        t.field("mImgBackground", &ImageWithBackground::mImgBackground);
    }

    engine::Ref<engine::Image> mImgBackground;
};

}  // namespace Utilities::Components
