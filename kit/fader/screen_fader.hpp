#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"
#include "kit/events/event_bus.hpp"
#include "kit/fader/fade_events.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

// A full-screen cover whose alpha fades on request. It reacts only to fade events that carry
// its id. A fade-out always starts from fully covered (the level opens on black even if the
// cover was not authored so); a fade-in starts from wherever the cover is.
// The drawing is left to whoever draws the overlay layer: it reads coverColor() each frame.
class ScreenFader : public engine::Component,
                    public EventListener<FadeInEvent>,
                    public EventListener<FadeOutEvent>,
                    public EventListener<FadeStopEvent> {
public:
    static void describe(engine::TypeBuilder<ScreenFader>& t);

    int id() const { return id_; }
    void setId(int id) { id_ = id; }

    float alpha() const { return alpha_; }
    // Sets the cover at once and ends any fade.
    void setAlpha(float alpha);
    engine::Color color() const { return color_; }
    void setColor(engine::Color c) { color_ = c; }
    // The colour to draw over the screen, with the cover's alpha.
    engine::Color coverColor() const { return color_.withAlpha(color_.a * alpha_); }

    bool startCovered() const { return startCovered_; }
    void setStartCovered(bool on) { startCovered_ = on; }

    bool fading() const { return fading_; }
    // Input is held back while any part of the screen is covered.
    bool blocksInput() const { return alpha_ > 0.0f; }
    // True when any enabled fader blocks input.
    static bool anyBlocksInput();

    // Covered to clear.
    void fadeOut(const FadeRequest& request);
    // Clear to covered.
    void fadeIn(const FadeRequest& request);
    void stopFade() { fading_ = false; }

    void onEvent(const FadeInEvent& e) override;
    void onEvent(const FadeOutEvent& e) override;
    void onEvent(const FadeStopEvent& e) override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void start(float to, const FadeRequest& request);
    double clock() const;

    static std::vector<ScreenFader*>& live();

    int id_ = 0;
    engine::Color color_ = engine::Color::black();
    // How the cover looks before any fade (a hub authored covered reveals itself at start).
    bool startCovered_ = false;

    float alpha_ = 0.0f;
    bool fading_ = false;
    float from_ = 0.0f;
    float to_ = 0.0f;
    float duration_ = 0.0f;
    double startTime_ = 0.0;
    engine::Ease curve_ = engine::Ease::InOutCubic;
    bool ignoreTimeScale_ = false;
};

}  // namespace kit
