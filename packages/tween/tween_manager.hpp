#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "packages/tween/tween.hpp"

namespace engine {
class Application;
class Object;
}  // namespace engine

namespace tween {

// Runs every tween of one Application in the Tweens point of the frame, in creation order, so
// that of several tweens on one property the newest writes last. A tween made during a frame
// first updates in the next frame.
class TweenManager {
public:
    // The manager of `app`, installed into its frame on first use; it lives as long as the app.
    static TweenManager& of(engine::Application& app);
    // The manager of the running Application.
    static TweenManager& current();

    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void add(std::shared_ptr<Tween> tween);
    // One pass over the tweens: game-time tweens move by dt, real-time ones by unscaledDt.
    void update(float dt, float unscaledDt);

    // Every active tween whose target or linked object is `object`, in creation order.
    // Returns how many were stopped.
    int kill(const engine::Object& object, bool complete = false);
    int complete(const engine::Object& object);
    void killAll(bool complete = false);
    bool isTweening(const engine::Object& object) const;
    std::size_t activeCount() const;

private:
    std::vector<std::shared_ptr<Tween>> matching(const engine::Object& object) const;

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> added_;  // made during a pass
    bool updating_ = false;
    std::uint64_t frame_ = 0;
};

}  // namespace tween
