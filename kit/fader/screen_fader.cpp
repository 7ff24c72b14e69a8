#include "kit/fader/screen_fader.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/types/type_builder.hpp"

namespace kit {

void ScreenFader::describe(engine::TypeBuilder<ScreenFader>& t) {
    t.field("id", &ScreenFader::id_, "fade events with this id reach this fader")
        .field("color", &ScreenFader::color_, "colour of the cover")
        .field("startCovered", &ScreenFader::startCovered_, "the cover is on before any fade")
        .method("StopFade", &ScreenFader::stopFade);
}

std::vector<ScreenFader*>& ScreenFader::live() {
    static std::vector<ScreenFader*> faders;
    return faders;
}

bool ScreenFader::anyBlocksInput() {
    return std::any_of(live().begin(), live().end(),
                       [](const ScreenFader* f) { return f->blocksInput(); });
}

void ScreenFader::setAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    fading_ = false;
}

void ScreenFader::fadeOut(const FadeRequest& request) {
    alpha_ = 1.0f;
    start(0.0f, request);
}

void ScreenFader::fadeIn(const FadeRequest& request) {
    start(1.0f, request);
}

void ScreenFader::start(float to, const FadeRequest& request) {
    from_ = alpha_;
    to_ = to;
    duration_ = std::max(0.0f, request.duration);
    curve_ = request.curve;
    ignoreTimeScale_ = request.ignoreTimeScale;
    if (duration_ <= 0.0f) {
        alpha_ = to_;
        fading_ = false;
        return;
    }
    fading_ = true;
    // Timed from the frame of the request, wherever in the frame it came: a fade of one second
    // asked for at time T is complete in the first frame at T + 1, when a wait of the same
    // length started with it ends.
    startTime_ = clock();
}

double ScreenFader::clock() const {
    return ignoreTimeScale_ ? engine::Time::unscaledTime() : engine::Time::time();
}

void ScreenFader::onEvent(const FadeInEvent& e) {
    if (e.request.faderId == id_)
        fadeIn(e.request);
}

void ScreenFader::onEvent(const FadeOutEvent& e) {
    if (e.request.faderId == id_)
        fadeOut(e.request);
}

void ScreenFader::onEvent(const FadeStopEvent& e) {
    if (e.faderId == id_)
        stopFade();
}

void ScreenFader::onCreate() {
    alpha_ = startCovered_ ? 1.0f : 0.0f;
}

void ScreenFader::onEnable() {
    EventBus::listen<FadeInEvent>(this);
    EventBus::listen<FadeOutEvent>(this);
    EventBus::listen<FadeStopEvent>(this);
    live().push_back(this);
}

void ScreenFader::onDisable() {
    EventBus::stopListening<FadeInEvent>(this);
    EventBus::stopListening<FadeOutEvent>(this);
    EventBus::stopListening<FadeStopEvent>(this);
    std::erase(live(), this);
}

void ScreenFader::onUpdate() {
    if (!fading_)
        return;
    const double t = (clock() - startTime_) / static_cast<double>(duration_);
    alpha_ = from_ + (to_ - from_) * engine::evaluateEase(curve_, static_cast<float>(t));
    // Frame times are sums of steps: allow for their rounding at the end.
    if (t >= 1.0 - 1e-6) {
        alpha_ = to_;
        fading_ = false;
    }
}

}  // namespace kit
