#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/renderer.hpp"

namespace Utilities::Components {

// Base of the effects placed in scenes and templates: play, stop, clear, re-sort and, when
// played with auto-hide, switch the effect's object off once its life time has passed (game
// time), raising onHidden.
class CFX_Component : public engine::Component {
public:
    bool initialized = false;
    std::function<void()> onHidden;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    float lifeTime = 0.0f;

    // Once: marks itself set up, then Validate. Also run on the first frame.
    virtual void Initialize();
    virtual float GetLifeTime();
    // pCustomLifeTime above 0 replaces the natural life time for this play.
    virtual void Play(bool pAutoDeactive, float pCustomLifeTime = 0.0f);
    virtual void Stop() = 0;
    virtual void Clear() = 0;
    virtual void SetSortingOrder(int pValue);

    bool Timing() const { return mStepping; }
    float ElapsedTime() const { return mElapsedTime; }
    float CustomLifeTime() const { return mCustomLifeTime; }

    void onFirstFrame() override { Initialize(); }
    void onUpdate() override;

protected:
    CFX_Component() = default;
    CFX_Component(const CFX_Component& other)
        : engine::Component(other), renderers(other.renderers), lifeTime(other.lifeTime) {}

    virtual void Validate() = 0;
    // Starts (or stops) counting towards mCustomLifeTime.
    void StartTiming(bool pAutoDeactive, float pLifeTime);

    bool mAutoDeactive = false;
    float mElapsedTime = 0.0f;
    float mCustomLifeTime = 0.0f;

private:
    bool mStepping = false;
};

}  // namespace Utilities::Components
