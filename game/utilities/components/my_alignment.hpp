#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/vector2.hpp"
#include "packages/tween/tween_handle.hpp"

namespace engine {
class Transform;
}

namespace Utilities::Components {

// Base of the layouts that place the active children of their object in rows, columns or
// tables, at once (Align) or sliding there (AlignByTweener). World layouts move the children's
// local positions (z 0), UI layouts their anchored positions.
class MyAlignment : public engine::Component {
public:
    virtual void Align() {}
    // Calls onFinish when the children have arrived; at once when there is nothing to move.
    virtual void AlignByTweener(std::function<void()> onFinish) {
        if (onFinish)
            onFinish();
    }

    // A slide is under way.
    bool Moving() const { return mMove.isActive(); }

protected:
    MyAlignment() = default;
    MyAlignment(const MyAlignment& other) : engine::Component(other) {}

    // The direct children whose own flag is on, in child order.
    std::vector<engine::Transform*> ActiveChildren() const;
    static void Place(engine::Transform& child, engine::Vector2 p, bool ui);
    static engine::Vector2 PositionOf(engine::Transform& child, bool ui);
    void PlaceAll(const std::vector<engine::Transform*>& children,
                  const std::vector<engine::Vector2>& targets, bool ui) const;
    // Stops the previous slide, then moves every child linearly from where it is to its target
    // over `duration` seconds of game time.
    void Slide(const std::vector<engine::Transform*>& children,
               const std::vector<engine::Vector2>& targets, bool ui, float duration,
               std::function<void()> onFinish);
    void StopSlide();

    static constexpr float kSlideTime = 0.25f;

private:
    tween::TweenHandle mMove;
};

}  // namespace Utilities::Components
