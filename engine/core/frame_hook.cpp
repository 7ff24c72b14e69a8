/*
 * Ties a frame hook to its holder's lifetime: the registered function owns a token that the holder
 * watches weakly, so once the application has dropped the function, remove() leaves the
 * application alone.
 */
#include "engine/core/frame_hook.hpp"

#include <utility>

#include "engine/core/application.hpp"

namespace engine {

FrameHook::FrameHook(Application& app, AppPhase phase, std::function<void()> fn) : app_(&app) {
    auto alive = std::make_shared<char>(0);
    alive_ = alive;
    id_ = app.addHook(phase, [alive = std::move(alive), fn = std::move(fn)] { fn(); });
}

FrameHook::~FrameHook() {
    remove();
}

FrameHook::FrameHook(FrameHook&& other) noexcept
    : app_(std::exchange(other.app_, nullptr)),
      id_(std::exchange(other.id_, 0)),
      alive_(std::move(other.alive_)) {
    other.alive_.reset();
}

FrameHook& FrameHook::operator=(FrameHook&& other) noexcept {
    if (this != &other) {
        // Otherwise the hook held so far would stay registered with nothing left to take it off.
        remove();
        app_ = std::exchange(other.app_, nullptr);
        id_ = std::exchange(other.id_, 0);
        alive_ = std::move(other.alive_);
        other.alive_.reset();
    }
    return *this;
}

void FrameHook::remove() {
    if (active())
        app_->removeHook(id_);
    app_ = nullptr;
    id_ = 0;
    alive_.reset();
}

}  // namespace engine
