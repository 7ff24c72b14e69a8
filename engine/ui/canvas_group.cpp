/*
 * Folds the enabled groups from an object up to the root into one alpha and two flags.
 */
#include "engine/ui/canvas_group.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace engine {

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha_, "0..1, multiplies the graphics below")
        .field("interactable", &CanvasGroup::interactable_)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

void CanvasGroup::setAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

CanvasGroup::Effect CanvasGroup::effectAt(const GameObject& object) {
    Effect e;
    // Multiplying and and-ing give the same result in either direction, so climbing is fine:
    // alphas 0.5 and 0.4 on two levels make 0.2.
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
            if (!g->enabled())
                continue;
            e.alpha *= g->alpha_;
            e.interactable = e.interactable && g->interactable_;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
            // Stops only after the whole object has been read, so its other enabled groups still
            // count.
            stop = stop || g->ignoreParentGroups_;
        }
        if (stop)
            break;
    }
    return e;
}

}  // namespace engine
