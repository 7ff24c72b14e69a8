/*
 * Sets a camera's orthographic size, half the visible height, from the screen aspect: at 0.5 it is
 * 10.8 / (0.5 * 2) = 10.8.
 */
#include "game/utilities/components/resolution_fixer.hpp"

#include "engine/core/screen.hpp"

namespace Utilities::Components {

void ResolutionFixer::Match() {
    engine::Camera* cam = camera.tryGet();
    if (!cam)
        return;
    const float aspect = engine::Screen::aspect();
    cam->setOrthographicSize(aspect <= kNarrowAspect ? kWidthUnits / (aspect * 2.0f) : kWideSize);
}

}  // namespace Utilities::Components
