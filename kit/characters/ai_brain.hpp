#pragma once

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

// What steers a character nobody plays. While active and its character is in the Normal
// condition, think() runs every frame; swapping a character in switches its brain off.
class AIBrain : public engine::Component {
public:
    static void describe(engine::TypeBuilder<AIBrain>& t);

    bool brainActive() const { return active_; }
    void setBrainActive(bool on);
    // Seconds since the brain was last switched on or reset.
    float timeActive() const { return timeActive_; }
    virtual void resetBrain() { timeActive_ = 0.0f; }

    void onUpdate() override;

protected:
    virtual void think() {}

private:
    bool active_ = true;
    float timeActive_ = 0.0f;
};

}  // namespace kit
