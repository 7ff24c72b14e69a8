/*
 * Runs the life shared by effects: a set-up done once, a timer started by playing, and the hiding
 * when that timer runs out. Derived classes supply the set-up, stop and clear steps, and onUpdate
 * advances the timer by frame time.
 */
#include "game/utilities/components/cfx_component.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace Utilities::Components {

void CFX_Component::Initialize() {
    if (initialized)
        return;
    // Set before Validate runs, so a call from there back into Initialize returns at once.
    initialized = true;
    Validate();
}

float CFX_Component::GetLifeTime() {
    Initialize();
    return lifeTime;
}

void CFX_Component::StartTiming(bool pAutoDeactive, float pLifeTime) {
    mElapsedTime = 0.0f;
    mCustomLifeTime = pLifeTime;
    mAutoDeactive = pAutoDeactive;
    mStepping = pAutoDeactive;
}

void CFX_Component::Play(bool pAutoDeactive, float pCustomLifeTime) {
    StartTiming(pAutoDeactive, pCustomLifeTime > 0.0f ? pCustomLifeTime : GetLifeTime());
}

void CFX_Component::SetSortingOrder(int pValue) {
    Initialize();
    for (const auto& r : renderers) {
        if (engine::Renderer* renderer = r.tryGet())
            renderer->setSortingOrder(pValue);
    }
}

void CFX_Component::onUpdate() {
    if (!mStepping)
        return;
    // A life time of zero or less does not hide the effect; the counting just ends.
    if (!mAutoDeactive || !(mCustomLifeTime > 0.0f)) {
        mStepping = false;
        return;
    }
    // With a life time of 1.0 and frames of 0.4, the sums 0.4 and 0.8 keep waiting and 1.2 hides
    // the effect.
    mElapsedTime += engine::Time::deltaTime();
    if (mElapsedTime < mCustomLifeTime)
        return;
    mStepping = false;
    Clear();
    Stop();
    if (onHidden)
        onHidden();
    gameObject()->setActive(false);
}

}  // namespace Utilities::Components
