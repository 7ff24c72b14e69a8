#pragma once

#include "engine/core/ref.hpp"
#include "game/menus/child_panel.hpp"

namespace Utilities::Components {
class CustomToggleSlider;
class SimpleTextButton;
}  // namespace Utilities::Components

namespace game {

// The hub's sound, music and vibration switches, the same stored switches the pause screen
// has.
class SettingsPanel : public ChildPanel {
public:
    using Toggle = Utilities::Components::CustomToggleSlider;

    engine::Ref<Toggle> togSound;
    engine::Ref<Toggle> togMusic;
    engine::Ref<Toggle> togVibration;
    engine::Ref<Utilities::Components::SimpleTextButton> btnBack;

    void onFirstFrame() override;

protected:
    void OnOpened() override;
};

}  // namespace game
