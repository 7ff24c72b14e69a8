#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace engine {
class Scene;
}  // namespace engine

namespace Utilities::Components {
class JustButton;
}

namespace game {

// The hub's bindings to its AudioManager, kept in one place so the screens that use them can
// move: the scene's manager, the menu music from the first frame, and a click on buttons.
class HubAudio : public engine::Component {
public:
    static constexpr const char* kMusic = "music_menu";
    static constexpr const char* kButtonSound = "sfx_click";
    static constexpr float kMusicFade = 1.0f;
    // A record of HybirdAudioCollection.json.
    static constexpr const char* kStarSound = "Star";

    // Adds the scene's AudioManager (with its unlimited source) and this binding beside it,
    // and a HybirdAudioManager for the sounds addressed by their records.
    static void build(engine::Scene& scene);
    // An AudioSFX on the button's object, played when it is pressed. On the press, not the
    // click, so screens that rewire their click handlers keep the sound.
    static void bindButton(Utilities::Components::JustButton& button,
                           std::string clip = kButtonSound);

    // A HybirdAudioSFX on the button's object, played when it is pressed.
    static void bindHybirdButton(Utilities::Components::JustButton& button,
                                 std::string record = kStarSound);

    void onFirstFrame() override;
};

}  // namespace game
