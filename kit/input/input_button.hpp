#pragma once

#include <string_view>

namespace kit {

// Off, Down on the first frame of a press, Pressed while it is held, Up on the frame it is let
// go. The Down frame counts as held, so a hold acts from its first frame.
enum class ButtonState { Off, Down, Pressed, Up };

std::string_view buttonStateName(ButtonState state);

struct InputButton {
    ButtonState state = ButtonState::Off;

    bool isDown() const { return state == ButtonState::Down; }
    bool isHeld() const { return state == ButtonState::Down || state == ButtonState::Pressed; }
    bool isUp() const { return state == ButtonState::Up; }
};

}  // namespace kit
