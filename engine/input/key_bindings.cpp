/*
 * Keeps an ordered list of scancodes and one of gamepad buttons for each control, and turns them
 * into JSON and back. Both the setters and the JSON reader add through one helper that drops
 * repeats. All reading ends in apply, which changes either everything the JSON names or nothing; a
 * file is applied over the defaults, a stored setting over whatever the object holds at the time.
 * SDL supplies the key names used in the text.
 */
#include "engine/input/key_bindings.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/settings/settings_store.hpp"
#include "engine/util/json_error.hpp"
#include "engine/util/json_excerpt.hpp"
#include "engine/util/json_reader.hpp"
#include "engine/util/log.hpp"

namespace engine {

namespace {

// A linear search keeps the order of binding, which a set would lose. A value already present
// stays at its old place.
template <class T>
void addOnce(std::vector<T>& list, T value) {
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

template <class T>
void removeAll(std::vector<T>& list, T value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Repeats in `values` are kept once, in the order first given.
template <class T>
void replaceAll(std::vector<T>& list, const std::vector<T>& values) {
    // The list is emptied before `values` is read, so the two must not be the same vector; the
    // setters take their argument by value, which ensures that.
    list.clear();
    for (const T& v : values)
        addOnce(list, v);
}

template <class T>
bool contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Reads one section ("keys" or "buttons") of a binding text into `out`, validating every entry
// before anything is kept.
template <class T, class Parse>
void readSection(const nlohmann::json& j, std::string_view section, std::string_view sourceName,
                 std::array<std::vector<T>, kControlCount>& out, Parse parse) {
    // A missing section is no error: a text with only "keys" leaves the buttons as they are.
    const auto it = j.find(section);
    if (it == j.end())
        return;
    if (!it->is_object())
        throw BindingsError(
            fmt::format("{}: {}: expected an object of control names", sourceName, section));
    for (const auto& [name, list] : it->items()) {
        const auto control = parseControl(name);
        if (!control)
            throw BindingsError(
                fmt::format("{}: {}.{}: unknown control '{}'", sourceName, section, name, name));
        if (!list.is_array())
            throw BindingsError(
                fmt::format("{}: {}.{}: expected a list of names", sourceName, section, name));
        // Collected apart and moved in whole, so the new list replaces the old one and is not
        // added to it. An empty array therefore leaves the control with nothing bound.
        std::vector<T> values;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& entry = list[i];
            std::optional<T> value;
            // An entry of another type, such as a number, leaves `value` empty and ends in the
            // same error as an unknown name. The check must come first, because get_ref throws its
            // own exception for a non-string.
            if (entry.is_string())
                value = parse(entry.template get_ref<const std::string&>());
            if (!value)
                throw BindingsError(fmt::format("{}: {}.{}[{}]: unknown {} {}", sourceName, section,
                                                name, i, section == "keys" ? "key" : "button",
                                                json::excerpt(entry)));
            addOnce(values, *value);
        }
        // Controls before a bad one have already been written to `out` when the error is thrown,
        // so the caller has to pass a copy it can drop.
        out[static_cast<std::size_t>(*control)] = std::move(values);
    }
}

// The stored text is left in place: the player may mend it, and a newer game may read it.
std::string ignoredSetting(std::string problem) {
    Log::warning("{} (ignored: the bindings keep their defaults)", problem);
    return problem;
}

}  // namespace

// Several inputs serve two controls on purpose of the table: Up and W both move up and jump, Space
// jumps and submits, Escape pauses and cancels, and pad button A jumps and submits. Binding a key
// to one control does not take it from another.
KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    b.setKeys(Control::Left, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A});
    b.setKeys(Control::Right, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D});
    b.setKeys(Control::Up, {SDL_SCANCODE_UP, SDL_SCANCODE_W});
    b.setKeys(Control::Down, {SDL_SCANCODE_DOWN, SDL_SCANCODE_S});
    b.setKeys(Control::Jump, {SDL_SCANCODE_SPACE, SDL_SCANCODE_UP, SDL_SCANCODE_W});
    b.setKeys(Control::Camera, {SDL_SCANCODE_C, SDL_SCANCODE_LSHIFT});
    b.setKeys(Control::Pause, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P});
    b.setKeys(Control::Submit, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE});
    b.setKeys(Control::Cancel, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE});
    b.setKeys(Control::Swap, {SDL_SCANCODE_TAB, SDL_SCANCODE_Q});

    b.setButtons(Control::Left, {GamepadButton::DpadLeft});
    b.setButtons(Control::Right, {GamepadButton::DpadRight});
    b.setButtons(Control::Up, {GamepadButton::DpadUp});
    b.setButtons(Control::Down, {GamepadButton::DpadDown});
    b.setButtons(Control::Jump, {GamepadButton::A});
    b.setButtons(Control::Camera, {GamepadButton::Y, GamepadButton::RightShoulder});
    b.setButtons(Control::Pause, {GamepadButton::Start});
    b.setButtons(Control::Submit, {GamepadButton::A});
    b.setButtons(Control::Cancel, {GamepadButton::B, GamepadButton::Back});
    b.setButtons(Control::Swap, {GamepadButton::X});
    return b;
}

bool KeyBindings::hasKey(Control control, int scancode) const {
    return contains(keys(control), scancode);
}

bool KeyBindings::hasButton(Control control, GamepadButton button) const {
    return contains(buttons(control), button);
}

// Appends the key after the existing ones; binding it twice has no further effect.
void KeyBindings::bindKey(Control control, int scancode) {
    addOnce(keys_[index(control)], scancode);
}

// Does nothing when the key is not bound to this control; the same key on other controls stays.
void KeyBindings::unbindKey(Control control, int scancode) {
    removeAll(keys_[index(control)], scancode);
}

void KeyBindings::setKeys(Control control, std::vector<int> scancodes) {
    replaceAll(keys_[index(control)], scancodes);
}

void KeyBindings::bindButton(Control control, GamepadButton button) {
    addOnce(buttons_[index(control)], button);
}

void KeyBindings::unbindButton(Control control, GamepadButton button) {
    removeAll(buttons_[index(control)], button);
}

void KeyBindings::setButtons(Control control, std::vector<GamepadButton> buttons) {
    replaceAll(buttons_[index(control)], buttons);
}

// Writes every control, even one with an empty list. Without that entry, apply would leave the
// control alone and a cleared binding would come back from the defaults.
nlohmann::json KeyBindings::toJson() const {
    nlohmann::json keys = nlohmann::json::object();
    nlohmann::json buttons = nlohmann::json::object();
    for (int i = 0; i < kControlCount; ++i) {
        // Relies on the controls being numbered from 0 to kControlCount - 1, as the array indexing
        // does.
        const auto c = static_cast<Control>(i);
        const std::string name(controlName(c));
        nlohmann::json k = nlohmann::json::array();
        // The local JSON objects hide the member functions of the same names, hence `this->` here
        // and for the buttons.
        for (int s : this->keys(c)) {
            // A key without a name could not be read back; it is left out.
            if (std::string n = scancodeName(s); !n.empty())
                k.push_back(std::move(n));
        }
        keys[name] = std::move(k);
        nlohmann::json b = nlohmann::json::array();
        for (GamepadButton button : this->buttons(c))
            b.push_back(std::string(gamepadButtonName(button)));
        buttons[name] = std::move(b);
    }
    return {{"keys", std::move(keys)}, {"buttons", std::move(buttons)}};
}

void KeyBindings::apply(const nlohmann::json& j, std::string_view sourceName) {
    if (!j.is_object())
        throw BindingsError(
            fmt::format("{}: expected an object with \"keys\" and \"buttons\"", sourceName));
    // Both sections are read into a copy that is assigned only at the end. If the keys are good
    // but a button name is unknown, the exception leaves the keys unchanged too.
    KeyBindings next = *this;
    readSection(j, "keys", sourceName, next.keys_, parseScancode);
    readSection(j, "buttons", sourceName, next.buttons_, parseGamepadButton);
    *this = std::move(next);
}

KeyBindings KeyBindings::loadFile(const std::filesystem::path& path) {
    // Controls the file does not name keep these.
    KeyBindings b = defaults();
    b.apply(json::parseFile(path), path.string());
    return b;
}

std::string KeyBindings::loadSettings(const SettingsStore& store) {
    // An empty result means either that nothing is stored or that the stored text was applied; the
    // caller cannot tell the two apart.
    if (!store.hasKey(kSettingsKey))
        return {};
    const std::string source = fmt::format("stored setting {}", kSettingsKey);
    try {
        // Parsing and applying both happen before any change to this object, so the handlers have
        // nothing to undo.
        apply(json::parseText(store.getString(kSettingsKey), source), source);
        return {};
    } catch (const JsonError& e) {
        return ignoredSetting(e.what());
    } catch (const BindingsError& e) {
        return ignoredSetting(e.what());
    }
}

// Saves the full set and not just the differences, so on loading it overrides the defaults for
// each control it names.
void KeyBindings::saveSettings(SettingsStore& store) const {
    store.setString(kSettingsKey, toJson().dump());
}

std::string KeyBindings::scancodeName(int scancode) {
    // Checked before the cast to the SDL enum. Codes outside the range give the same empty name as
    // unnamed keys, which toJson skips.
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES)
        return {};
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

std::optional<int> KeyBindings::parseScancode(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    // SDL expects a null-terminated string, which a string_view does not promise.
    const std::string text(name);
    const SDL_Scancode s = SDL_GetScancodeFromName(text.c_str());
    if (s == SDL_SCANCODE_UNKNOWN)
        return std::nullopt;
    return static_cast<int>(s);
}

}  // namespace engine
