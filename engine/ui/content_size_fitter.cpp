/*
 * Measures a game object's content through LayoutRebuilder and resizes its RectTransform to match,
 * one axis at a time.
 */
#include "engine/ui/content_size_fitter.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void ContentSizeFitter::describe(TypeBuilder<ContentSizeFitter>& t) {
    t.enumField("horizontalFit", &ContentSizeFitter::horizontalFit,
                {"Unconstrained", "MinSize", "PreferredSize"})
        .enumField("verticalFit", &ContentSizeFitter::verticalFit,
                   {"Unconstrained", "MinSize", "PreferredSize"});
}

void ContentSizeFitter::fit() {
    GameObject* o = gameObject();
    if (!o)
        return;
    RectTransform& r = RectTransform::of(*o);
    Vector2 size = r.size();
    const FitMode modes[2] = {horizontalFit, verticalFit};
    bool changed = false;
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained)
            continue;
        float want = modes[axis] == FitMode::MinSize ? LayoutRebuilder::minSize(*o, axis)
                                                     : LayoutRebuilder::preferredSize(*o, axis);
        // Refers into the local copy, so an unconstrained axis keeps its current size when both
        // are written back.
        float& s = axis == 0 ? size.x : size.y;
        if (s != want) {
            s = want;
            changed = true;
        }
    }
    // Written once after both axes are measured, and skipped when neither differs, so a settled
    // layout does not touch the rectangle again.
    if (changed)
        r.setSizeWithCurrentAnchors(size);
}

}  // namespace engine
