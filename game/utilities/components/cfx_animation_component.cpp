/*
 * Plays an effect through an animator and hides it by switching its game object off. Both ways of
 * playing first run the base set-up, which can find the animator, then wake the object and hand a
 * length to the base's timer. Without an animator, playing does nothing.
 */
#include "game/utilities/components/cfx_animation_component.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace Utilities::Components {

void CFX_AnimationComponent::describe(engine::TypeBuilder<CFX_AnimationComponent>& t) {
    // The name Play is bound to PlayAutoHidden, which takes no arguments, so an effect started by
    // that name hides itself when its time is up.
    t.field("animator", &CFX_AnimationComponent::animator, "its own when empty")
        .method("Play", &CFX_AnimationComponent::PlayAutoHidden)
        .method("Stop", &CFX_AnimationComponent::Stop)
        .method("SetSortingOrder", &CFX_AnimationComponent::SetSortingOrder)
        .method("SetTriggerValue", &CFX_AnimationComponent::setTriggerValue);
}

float CFX_AnimationComponent::CurrentStateLength() const {
    const engine::Animator* a = animator.tryGet();
    return a ? a->currentStateInfo(0).length : 0.0f;
}

void CFX_AnimationComponent::setTriggerValue(int pValue) {
    if (pValue == mTriggerValue)
        return;
    mTriggerValue = pValue;
    if (engine::Animator* a = animator.tryGet()) {
        a->setInteger("trigger", pValue);
        lifeTime = CurrentStateLength();
    }
}

void CFX_AnimationComponent::Wake(engine::Animator& a) {
    gameObject()->setActive(true);
    a.setEnabled(true);
    a.rebind();
}

void CFX_AnimationComponent::Play(int pTriggerValue, bool pAutoDeactive) {
    Initialize();
    engine::Animator* a = animator.tryGet();
    if (!a)
        return;
    Wake(*a);
    setTriggerValue(pTriggerValue);
    StartTiming(pAutoDeactive, GetLifeTime());
}

void CFX_AnimationComponent::Play(bool pAutoDeactive, float pCustomLifeTime) {
    Initialize();
    engine::Animator* a = animator.tryGet();
    if (!a)
        return;
    Wake(*a);
    // With no custom time the base calls the virtual GetLifeTime, which comes back to this class
    // and reads the animator's length afresh; a custom time of 0.5 is used as it is.
    CFX_Component::Play(pAutoDeactive, pCustomLifeTime);
}

// Clear does the same, so when the timer runs out and the base calls Clear and then Stop, the
// first call already switches the object off.
void CFX_AnimationComponent::Stop() {
    gameObject()->setActive(false);
}

void CFX_AnimationComponent::Clear() {
    gameObject()->setActive(false);
}

float CFX_AnimationComponent::GetLifeTime() {
    // With no animator the last stored length stands.
    if (animator)
        lifeTime = CurrentStateLength();
    return lifeTime;
}

int CFX_AnimationComponent::GetCurrentTriggerValue() const {
    const engine::Animator* a = animator.tryGet();
    // Asks the animator itself, unlike triggerValue(), which returns the value last set here; 0
    // can also mean there is no animator.
    return a ? a->getInteger("trigger") : 0;
}

void CFX_AnimationComponent::Validate() {
    if (!animator)
        animator = gameObject()->getComponent<engine::Animator>();
    if (animator)
        lifeTime = CurrentStateLength();
    if (renderers.empty()) {
        // Its own renderer comes first; the search below finds it again, so it is listed once.
        if (auto* own = gameObject()->getComponent<engine::Renderer>())
            renderers.emplace_back(own);
        for (engine::Renderer* r : gameObject()->getComponentsInChildren<engine::Renderer>()) {
            if (std::none_of(renderers.begin(), renderers.end(),
                             [r](const auto& ref) { return ref.tryGet() == r; }))
                renderers.emplace_back(r);
        }
    }
}

}  // namespace Utilities::Components
