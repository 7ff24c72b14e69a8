/*
 * Counts the fingers on a button and turns them into one press and one release on an InputManager.
 * Pointer down and enter lead to hold(), pointer up and exit to letGo(); the manager hears of it
 * only when the finger list stops being empty or becomes empty again. The manager found at the
 * press is kept until the release, so changing the player id in between cannot leave it holding.
 */
#include "kit/input/touch_button.hpp"

#include <algorithm>

#include "engine/types/type_builder.hpp"
#include "engine/ui/graphic.hpp"

namespace kit {

namespace {
constexpr engine::Color kPressedTint{0.7f, 0.7f, 0.75f, 1.0f};
}

void TouchButton::describe(engine::TypeBuilder<TouchButton>& t) {
    t.enumField("action", &TouchButton::action_,
                {"LeftArrow", "RightArrow", "Jump", "Camera", "Pause", "Swap"})
        .field("playerId", &TouchButton::playerId_, "input manager it feeds");
}

void TouchButton::onPointerDown(engine::PointerEventData& data) {
    hold(data.pointerId);
}

void TouchButton::onPointerUp(engine::PointerEventData& data) {
    letGo(data.pointerId);
}

void TouchButton::onPointerEnter(engine::PointerEventData& data) {
    // A pointer sliding in counts only while it is pressed, so a hovering mouse does nothing.
    if (data.pressed)
        hold(data.pointerId);
}

void TouchButton::onPointerExit(engine::PointerEventData& data) {
    letGo(data.pointerId);
}

void TouchButton::onDisable() {
    // With the list empty, a late up or exit from these fingers finds nothing in letGo(), so the
    // release is not sent twice.
    fingers_.clear();
    if (InputManager* m = pressedOn_.tryGet())
        send(*m, false);
    pressedOn_.reset();
    showPressed(false);
}

void TouchButton::hold(std::int64_t pointer) {
    // Down and enter can both arrive for one finger; listing it twice would keep the button held
    // after a single letGo().
    if (std::find(fingers_.begin(), fingers_.end(), pointer) != fingers_.end())
        return;
    fingers_.push_back(pointer);
    if (fingers_.size() > 1)
        return;
    showPressed(true);
    if (InputManager* m = InputManager::forPlayer(playerId_)) {
        pressedOn_ = m;
        send(*m, true);
    }
}

void TouchButton::letGo(std::int64_t pointer) {
    auto it = std::find(fingers_.begin(), fingers_.end(), pointer);
    if (it == fingers_.end())
        return;
    fingers_.erase(it);
    if (!fingers_.empty())
        return;
    showPressed(false);
    if (InputManager* m = pressedOn_.tryGet())
        send(*m, false);
    pressedOn_.reset();
}

void TouchButton::send(InputManager& m, bool down) const {
    switch (action_) {
        case Action::LeftArrow:
            down ? m.leftArrowDown() : m.leftArrowUp();
            break;
        case Action::RightArrow:
            down ? m.rightArrowDown() : m.rightArrowUp();
            break;
        case Action::Jump:
            down ? m.jumpButtonDown() : m.jumpButtonUp();
            break;
        case Action::Camera:
            down ? m.cameraButtonDown() : m.cameraButtonUp();
            break;
        case Action::Pause:
            if (down)
                m.pauseButtonPressed();
            break;
        case Action::Swap:
            down ? m.swapButtonDown() : m.swapButtonUp();
            break;
    }
}

void TouchButton::showPressed(bool pressed) {
    if (auto* g = gameObject()->getComponent<engine::Graphic>())
        g->setStateTint(pressed ? kPressedTint : engine::Color::white());
}

}  // namespace kit
