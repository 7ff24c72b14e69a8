#pragma once

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/bindings_error.hpp"
#include "engine/input/control.hpp"
#include "engine/input/gamepad_button.hpp"

namespace engine {

class SettingsStore;

// Which keys (by scancode, so the layout of the keyboard does not matter) and pad buttons
// press each control. A key may serve several controls (Space jumps in play and submits in
// menus).
//
// As JSON, only the controls named are changed:
//   {"keys": {"jump": ["Space", "W"]}, "buttons": {"jump": ["a"]}}
// Key names are the scancode names ("Left", "A", "Return", "Escape", "Keypad Enter", ...).
class KeyBindings {
public:
    static constexpr std::string_view kSettingsKey = "input.bindings";

    // Empty: nothing is bound.
    KeyBindings() = default;
    // Arrows and WASD, Space to jump, C for the camera, Esc (or P) to pause, Enter to submit.
    static KeyBindings defaults();

    const std::vector<int>& keys(Control control) const { return keys_[index(control)]; }
    const std::vector<GamepadButton>& buttons(Control control) const {
        return buttons_[index(control)];
    }
    bool hasKey(Control control, int scancode) const;
    bool hasButton(Control control, GamepadButton button) const;

    void bindKey(Control control, int scancode);
    void unbindKey(Control control, int scancode);
    void setKeys(Control control, std::vector<int> scancodes);
    void bindButton(Control control, GamepadButton button);
    void unbindButton(Control control, GamepadButton button);
    void setButtons(Control control, std::vector<GamepadButton> buttons);

    nlohmann::json toJson() const;
    // Replaces the bindings of the controls j names. Throws BindingsError; on error nothing
    // changes.
    void apply(const nlohmann::json& j, std::string_view sourceName);
    // Defaults with a file's entries applied over them. Throws BindingsError or JsonError.
    static KeyBindings loadFile(const std::filesystem::path& path);

    // Reads the bindings saved under kSettingsKey over these; no-op when none are stored. A
    // stored text that cannot be read changes nothing and stays stored: the problem (naming
    // the key) is logged as a warning and returned, empty when there was none.
    std::string loadSettings(const SettingsStore& store);
    void saveSettings(SettingsStore& store) const;

    // "Left", "Space", ...; empty for a scancode without a name.
    static std::string scancodeName(int scancode);
    static std::optional<int> parseScancode(std::string_view name);

    bool operator==(const KeyBindings&) const = default;

private:
    static std::size_t index(Control c) { return static_cast<std::size_t>(c); }

    std::array<std::vector<int>, kControlCount> keys_;
    std::array<std::vector<GamepadButton>, kControlCount> buttons_;
};

}  // namespace engine
