#pragma once

#include <functional>
#include <memory>

#include "engine/core/app_phase.hpp"

namespace engine {

class Application;

// A hook on a point of the frame that takes itself off when it goes (or on remove()): hold one
// instead of pairing addHook with removeHook. Safe when the application went first, since its
// hooks went with it. Moves hand the hook on. A hook is never shared: a copy starts without
// one, so a component holding it stays copyable and its clones (instantiate) register their
// own; assigning a copy does not compile.
class FrameHook {
public:
    FrameHook() = default;
    FrameHook(Application& app, AppPhase phase, std::function<void()> fn);
    ~FrameHook();
    FrameHook(FrameHook&& other) noexcept;
    FrameHook& operator=(FrameHook&& other) noexcept;
    FrameHook(const FrameHook& /*other*/) {}
    FrameHook& operator=(const FrameHook&) = delete;

    // Takes the hook off now; does nothing when it is not on.
    void remove();
    // On, in an application that is still there.
    bool active() const { return app_ != nullptr && !alive_.expired(); }
    // That application while active, else null.
    Application* app() const { return active() ? app_ : nullptr; }

private:
    Application* app_ = nullptr;
    int id_ = 0;
    // Shared with the hook's function, so it expires when the application drops the hook.
    std::weak_ptr<void> alive_;
};

}  // namespace engine
