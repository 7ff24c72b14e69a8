#pragma once

#include <array>

#include "engine/math/ease.hpp"
#include "engine/math/vector3.hpp"
#include "kit/events/event_bus.hpp"

namespace kit {

// The eases a fade is authored with: they stay inside [0, 1] and never turn back, so the cover
// only ever moves one way.
inline constexpr std::array<engine::Ease, 13> kFadeEases = {
    engine::Ease::Linear,     engine::Ease::InQuad,  engine::Ease::OutQuad,
    engine::Ease::InOutQuad,  engine::Ease::InCubic, engine::Ease::OutCubic,
    engine::Ease::InOutCubic, engine::Ease::InSine,  engine::Ease::OutSine,
    engine::Ease::InOutSine,  engine::Ease::InExpo,  engine::Ease::OutExpo,
    engine::Ease::InOutExpo,
};

// What every fade request carries. Only the fader whose id matches reacts.
struct FadeRequest {
    float duration = 1.0f;
    engine::Ease curve = engine::Ease::InOutCubic;
    int faderId = 0;
    // True runs on real time; false on game time, so at time scale 0 the fade waits.
    bool ignoreTimeScale = false;
    // Where the fade is centred, for faders that reveal around a point; a full cover ignores it.
    engine::Vector3 worldPosition;
};

// The kit's names read inverted on purpose: a fade-out clears the screen (covered to clear),
// a fade-in covers it (clear to covered).
struct FadeOutEvent {
    FadeRequest request;
    static void trigger(const FadeRequest& r) { EventBus::broadcast(FadeOutEvent{r}); }
};

struct FadeInEvent {
    FadeRequest request;
    static void trigger(const FadeRequest& r) { EventBus::broadcast(FadeInEvent{r}); }
};

// Ends the fader's current fade where it is.
struct FadeStopEvent {
    int faderId = 0;
    static void trigger(int faderId) { EventBus::broadcast(FadeStopEvent{faderId}); }
};

}  // namespace kit
