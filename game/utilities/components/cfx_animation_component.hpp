#pragma once

#include "engine/animation/animator.hpp"
#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "game/utilities/components/cfx_component.hpp"

namespace Utilities::Components {

// An effect driven by an animator: the int parameter "trigger" picks what it plays, and its life
// time is the length of the animator's current state.
class CFX_AnimationComponent : public CFX_Component {
public:
    CFX_AnimationComponent() = default;
    CFX_AnimationComponent(const CFX_AnimationComponent& other)
        : CFX_Component(other), animator(other.animator) {}
    static void describe(engine::TypeBuilder<CFX_AnimationComponent>& t);

    engine::Ref<engine::Animator> animator;

    int triggerValue() const { return mTriggerValue; }
    // A value equal to the last one changes nothing.
    void setTriggerValue(int pValue);

    void Play(int pTriggerValue, bool pAutoDeactive);
    void Play(bool pAutoDeactive, float pCustomLifeTime = 0.0f) override;
    void PlayAutoHidden() { Play(true, 0.0f); }
    void Stop() override;
    void Clear() override;
    float GetLifeTime() override;
    int GetCurrentTriggerValue() const;

protected:
    void Validate() override;

private:
    float CurrentStateLength() const;
    void Wake(engine::Animator& a);

    int mTriggerValue = 0;
};

}  // namespace Utilities::Components
