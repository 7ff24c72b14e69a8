/*
 * Describes the mask's one field, the flag for drawing its graphic.
 */
#include "engine/ui/mask.hpp"

namespace engine {

void Mask::describe(TypeBuilder<Mask>& t) {
    t.field("showMaskGraphic", &Mask::showMaskGraphic_, "draw the mask's own graphic");
}

}  // namespace engine
