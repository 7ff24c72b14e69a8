/*
 * Keeps three toggles in step with the sound, music and vibration settings. Opening the panel
 * copies the current values into the toggles; a change by the player goes the other way, through
 * Store. Both directions prefer the sound manager and use the stored settings directly when there
 * is none.
 */
#include "game/menus/settings_panel.hpp"

#include "engine/settings/settings.hpp"
#include "game/utilities/components/custom_toggle_slider.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "kit/sound/sound_manager.hpp"

namespace game {

namespace {

// A key that was not saved yet reads as 1, so a switch starts on.
bool Stored(std::string_view key) {
    return engine::Settings::getInt(key, 1) != 0;
}

// With a sound manager the value goes through its setter, so the change reaches the manager
// itself; without one it is written as 1 or 0 under the same key that Stored reads.
void Store(std::string_view key, bool on, void (kit::SoundManager::*set)(bool)) {
    if (kit::SoundManager* s = kit::SoundManager::instance())
        (s->*set)(on);
    else
        engine::Settings::setInt(key, on ? 1 : 0);
}

}  // namespace

void SettingsPanel::OnOpened() {
    kit::SoundManager* s = kit::SoundManager::instance();
    auto show = [](const engine::Ref<Toggle>& t, bool on) {
        if (Toggle* p = t.tryGet()) {
            // Set without notifying, so showing a value does not trigger the listener that stores
            // it. Refresh then brings the toggle's look up to date.
            p->setIsOnWithoutNotify(on);
            p->Refresh();
        }
    };
    show(togSound, s ? s->sfxOn() : Stored(kit::SoundManager::kSfxKey));
    show(togMusic, s ? s->musicOn() : Stored(kit::SoundManager::kMusicKey));
    show(togVibration, s ? s->vibrationOn() : Stored(kit::SoundManager::kVibrationKey));
}

void SettingsPanel::onFirstFrame() {
    auto bind = [](const engine::Ref<Toggle>& t, std::string_view key,
                   void (kit::SoundManager::*set)(bool)) {
        if (Toggle* p = t.tryGet())
            p->onValueChanged().addListener([key, set](bool on) { Store(key, on, set); });
    };
    bind(togSound, kit::SoundManager::kSfxKey, &kit::SoundManager::setSfxOn);
    bind(togMusic, kit::SoundManager::kMusicKey, &kit::SoundManager::setMusicOn);
    bind(togVibration, kit::SoundManager::kVibrationKey, &kit::SoundManager::setVibrationOn);
    if (auto* b = btnBack.tryGet()) {
        engine::Ref<SettingsPanel> self(this);
        b->onClick().addListener([self] {
            if (SettingsPanel* p = self.tryGet())
                p->Close();
        });
    }
}

}  // namespace game
