#pragma once

#include "engine/core/component.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

class GameObject;

// Fades, locks or lets touches through a whole subtree. Alpha multiplies down the tree (it
// never stops touches by itself: a group at alpha 0 still catches them unless blocksRaycasts
// is off). A group with ignoreParentGroups starts afresh, so a panel under a fading hub keeps
// its own look.
class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;
    static void describe(TypeBuilder<CanvasGroup>& t);

    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool i) { interactable_ = i; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool i) { ignoreParentGroups_ = i; }

    // What the enabled groups on an object and above it add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect effectAt(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
