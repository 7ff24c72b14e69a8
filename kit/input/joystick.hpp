#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "kit/input/input_manager.hpp"

namespace engine {
template <class T>
class TypeBuilder;
class RectTransform;
}  // namespace engine

namespace kit {

// An on-screen stick on a UI area: the finger that presses the area steers it, the thumb
// follows that finger up to `radius` canvas units from the area's centre, and the manager gets
// the offset divided by the radius (length at most 1). Lifting the finger, or switching the
// stick off, centres the thumb and sends zero. Other fingers on the area are ignored.
class Joystick : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::DragHandler,
                 public engine::PointerUpHandler {
public:
    static void describe(engine::TypeBuilder<Joystick>& t);

    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r > 0.0f ? r : 1.0f; }
    const std::string& playerId() const { return playerId_; }
    void setPlayerId(std::string id) { playerId_ = std::move(id); }
    void setThumb(engine::RectTransform* thumb);

    // The last value sent, x and y in [-1, 1].
    engine::Vector2 value() const { return value_; }
    bool steering() const { return steering_; }

    void onPointerDown(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;
    void onDisable() override;

private:
    void follow(engine::Vector2 screen);
    void apply(engine::Vector2 offset);
    void release();

    float radius_ = 100.0f;
    std::string playerId_ = "Player1";
    engine::Ref<engine::RectTransform> thumb_;
    engine::Ref<InputManager> feeding_;
    engine::Vector2 value_;
    bool steering_ = false;
    std::int64_t pointer_ = 0;
};

}  // namespace kit
