/*
 * Translates gamepad buttons to and from the names used in binding text, with one table serving
 * both directions.
 */
#include "engine/input/gamepad_button.hpp"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, kGamepadButtonCount> kNames = {"a",
                                                                      "b",
                                                                      "x",
                                                                      "y",
                                                                      "back",
                                                                      "guide",
                                                                      "start",
                                                                      "leftstick",
                                                                      "rightstick",
                                                                      "leftshoulder",
                                                                      "rightshoulder",
                                                                      "dpup",
                                                                      "dpdown",
                                                                      "dpleft",
                                                                      "dpright"};

}  // namespace

std::string_view gamepadButtonName(GamepadButton button) {
    const int i = static_cast<int>(button);
    // The cast may yield Count or a stray value, so the range is checked before indexing; "?" is
    // not in the table and does not parse back.
    return i >= 0 && i < kGamepadButtonCount ? kNames[static_cast<std::size_t>(i)] : "?";
}

std::optional<GamepadButton> parseGamepadButton(std::string_view name) {
    for (int i = 0; i < kGamepadButtonCount; ++i) {
        // The match is exact and case-sensitive: "dpup" gives DpadUp, "DpUp" gives nothing.
        if (kNames[static_cast<std::size_t>(i)] == name)
            return static_cast<GamepadButton>(i);
    }
    return std::nullopt;
}

}  // namespace engine
