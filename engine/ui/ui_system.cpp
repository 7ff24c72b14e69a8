#include "engine/ui/ui_system.hpp"

#include <memory>

#include "engine/core/application.hpp"
#include "engine/ui/layout_rebuilder.hpp"

namespace engine {
namespace {

struct Installed {
    Application* app = nullptr;
    // Owned by the hook: expires when the Application (and so the hook) goes away.
    std::weak_ptr<int> token;
};

Installed& installed() {
    static Installed s;
    return s;
}

}  // namespace

void UiSystem::ensureInstalled() {
    Application* app = Application::tryCurrent();
    if (!app)
        return;
    Installed& s = installed();
    if (s.app == app && !s.token.expired())
        return;
    auto token = std::make_shared<int>(0);
    s.app = app;
    s.token = token;
    app->addHook(AppPhase::PostLate, [token] { runPostLate(); });
}

void UiSystem::runPostLate() {
    LayoutRebuilder::rebuildAll();
}

}  // namespace engine
