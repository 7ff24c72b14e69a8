/*
 * Translates controls to their text names and back through one table indexed by enum value.
 */
#include "engine/input/control.hpp"

#include <algorithm>

namespace engine {

namespace {

// Must stay in the order of Control, since both lookups use the position as the value.
constexpr std::array<std::string_view, kControlCount> kNames = {
    "left", "right", "up", "down", "jump", "camera", "pause", "submit", "cancel", "swap"};

}  // namespace

std::string_view controlName(Control control) {
    const int i = static_cast<int>(control);
    return i >= 0 && i < kControlCount ? kNames[static_cast<std::size_t>(i)] : "?";
}

// The match is exact and case-sensitive: "jump" gives Control::Jump, "Jump" gives nullopt.
std::optional<Control> parseControl(std::string_view name) {
    for (int i = 0; i < kControlCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name)
            return static_cast<Control>(i);
    }
    return std::nullopt;
}

bool isScriptControl(Control control) {
    return std::find(kScriptControls.begin(), kScriptControls.end(), control) !=
           kScriptControls.end();
}

}  // namespace engine
