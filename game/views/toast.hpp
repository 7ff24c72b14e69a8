#pragma once

#include <string>

#include "game/utilities/common/persistent_singleton.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Short messages over everything: shown opaque, fading out after a second, on real time so a
// paused game still sees them. This holds what to draw; ToastView, added next to it, draws it.
class Toast : public Utilities::Common::PersistentSingleton<Toast> {
public:
    static constexpr double kHoldSeconds = 1.0;
    static constexpr double kFadeSeconds = 0.5;

    static void describe(engine::TypeBuilder<Toast>& t);

    // The newest message replaces the one showing and restarts its full time from opaque.
    void ShowInfo(const std::string& message);

    const std::string& message() const { return message_; }
    // 1 while held, falling to 0 over the fade; 0 before any message. The background and the
    // text fade together.
    float backgroundAlpha() const { return Alpha(); }
    float messageAlpha() const { return Alpha(); }
    bool backgroundShown() const { return shown_; }

    void onCreate() override;
    void onUpdate() override;

private:
    float Alpha() const;

    std::string message_;
    double age_ = 0.0;
    bool shown_ = false;
};

}  // namespace game
