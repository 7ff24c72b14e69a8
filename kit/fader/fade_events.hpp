#pragma once

#include "engine/math/vector3.hpp"
#include "kit/events/event_bus.hpp"
#include "kit/fader/fade_curve.hpp"

namespace kit {

// What every fade request carries. Only the fader whose id matches reacts.
struct FadeRequest {
    float duration = 1.0f;
    FadeCurve curve = FadeCurve::InOutCubic;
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
