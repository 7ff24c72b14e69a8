#include "game/views/toast.hpp"

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "engine/types/type_builder.hpp"
#include "game/views/toast_view.hpp"

namespace game {

void Toast::describe(engine::TypeBuilder<Toast>& /*t*/) {}

void Toast::onCreate() {
    PersistentSingleton::onCreate();
    // Only the kept instance draws; a copy from a later scene is already on its way out.
    if (_enabled && !gameObject()->getComponent<ToastView>())
        gameObject()->addComponent<ToastView>();
}

void Toast::ShowInfo(const std::string& message) {
    message_ = message;
    age_ = 0.0;
    shown_ = true;
}

float Toast::Alpha() const {
    if (!shown_)
        return 0.0f;
    if (age_ <= kHoldSeconds)
        return 1.0f;
    return static_cast<float>(std::max(0.0, 1.0 - (age_ - kHoldSeconds) / kFadeSeconds));
}

void Toast::onUpdate() {
    if (!_enabled)
        return;
    if (shown_)
        age_ += engine::Time::unscaledDeltaTime();
    // Notices the engine keeps for the player (a recovered save, say) are shown here.
    if (engine::Application* app = engine::Application::tryCurrent()) {
        auto notices = app->takePlayerNotices();
        if (!notices.empty())
            ShowInfo(notices.back());
    }
}

}  // namespace game
