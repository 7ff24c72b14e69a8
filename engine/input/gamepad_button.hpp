#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Buttons of a pad in the usual layout (A at the bottom of the face buttons).
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// Names as used in binding files: "a", "start", "dpleft", ...
std::string_view gamepadButtonName(GamepadButton button);
std::optional<GamepadButton> parseGamepadButton(std::string_view name);

}  // namespace engine
