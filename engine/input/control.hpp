#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// The named actions play and menus read. Left and right serve both; keys are bound to controls,
// never read directly, so rebinding reaches every screen.
// Swap hands the player to the level's other figure.
enum class Control { Left, Right, Up, Down, Jump, Camera, Pause, Submit, Cancel, Swap, Count };

inline constexpr int kControlCount = static_cast<int>(Control::Count);

// Lower-case names as used in binding files and input scripts ("left", "submit", ...).
std::string_view controlName(Control control);
std::optional<Control> parseControl(std::string_view name);

// Input scripts and recordings carry only the controls of play.
inline constexpr std::array<Control, 6> kScriptControls = {
    Control::Left, Control::Right, Control::Jump, Control::Camera, Control::Pause, Control::Swap};
bool isScriptControl(Control control);

}  // namespace engine
