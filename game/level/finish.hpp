#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The end of a level. The player's first touch wins it: the flag swings upright, the figure
// strikes one of its win poses, the session records the win, and sounds and three bursts of
// confetti follow. Later touches change nothing, so a win is never counted twice.
class Finish : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr int kWinPoses = 5;
    static constexpr float kFlagSeconds = 0.2f;
    static constexpr float kConfettiGap = 0.3f;
    static constexpr float kCelebrationVolume = 0.5f;

    static void describe(engine::TypeBuilder<Finish>& t);

    void onTriggerEnter2D(engine::Collider2D& other) override;

    engine::Ref<engine::GameObject> flagPole;
    std::vector<engine::Ref<engine::ParticleSystem>> confetti;
    bool finished = false;
    std::string victorySFX = "sfx_win";
    std::string flagSFX = "sfx_flag";
    std::vector<std::string> celebrationSFXs{"sfx_star"};

private:
    engine::Routine IEConfetti();
};

}  // namespace game
