/*
 * Describes no fields, since the component declares no state itself.
 */
#include "engine/ui/rect_mask.hpp"

namespace engine {

void RectMask::describe(TypeBuilder<RectMask>&) {}

}  // namespace engine
