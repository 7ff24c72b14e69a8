#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/text.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/events/event_bus.hpp"
#include "kit/events/level_name_event.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

// The level's heads-up display, one per level scene: the pause screen follows the Pause and
// UnPause events, the on-screen control groups (arrows, buttons, joystick) are shown or hidden
// (hidden ones are switched off, so they take no input), and the level-name event's name goes
// to the level-name text (a world text renderer, a UI label or both). The pieces are plain
// objects given to it; any may be missing. HudLayout builds the standard set on a canvas.
class Hud : public engine::Component,
            public EventListener<EngineEvent>,
            public EventListener<LevelNameEvent> {
public:
    static void describe(engine::TypeBuilder<Hud>& t);

    // The enabled HUD of the loaded level, or null.
    static Hud* instance() { return instance_.tryGet(); }

    void setPause(bool paused);
    bool pauseScreenActive() const { return paused_; }
    void setPauseScreen(engine::GameObject* o) { pauseScreen_ = o; }

    void setArrows(engine::GameObject* o) { arrows_ = o; }
    void setButtons(engine::GameObject* o) { buttons_ = o; }
    void setJoystick(engine::GameObject* o) { joystick_ = o; }
    void setArrowsActive(bool on) { show(arrows_, on); }
    void setButtonsActive(bool on) { show(buttons_, on); }
    void setJoystickActive(bool on) { show(joystick_, on); }
    // After a win: every on-screen control goes away.
    void hideControls();

    const std::string& levelName() const { return levelName_; }
    void setLevelNameText(engine::TextRenderer* t) { levelNameText_ = t; }
    void setLevelNameLabel(engine::Text* t) { levelNameLabel_ = t; }

    void onEvent(const EngineEvent& e) override;
    void onEvent(const LevelNameEvent& e) override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    static void show(const engine::Ref<engine::GameObject>& o, bool on);

    static inline engine::Ref<Hud> instance_;
    engine::Ref<engine::GameObject> pauseScreen_;
    engine::Ref<engine::GameObject> arrows_;
    engine::Ref<engine::GameObject> buttons_;
    engine::Ref<engine::GameObject> joystick_;
    engine::Ref<engine::TextRenderer> levelNameText_;
    engine::Ref<engine::Text> levelNameLabel_;
    bool paused_ = false;
    std::string levelName_;
};

}  // namespace kit
