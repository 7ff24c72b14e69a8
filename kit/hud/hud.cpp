/*
 * Keeps the level's display in step with events: pause events switch the pause screen, and
 * level-name events are stored and copied to the text pieces. Listening lasts from enable to
 * disable, the same span in which instance_ points here.
 */
#include "kit/hud/hud.hpp"

#include "engine/types/type_builder.hpp"

namespace kit {

void Hud::describe(engine::TypeBuilder<Hud>& t) {
    t.field("pauseScreen", &Hud::pauseScreen_)
        .field("arrows", &Hud::arrows_)
        .field("buttons", &Hud::buttons_)
        .field("joystick", &Hud::joystick_)
        .field("levelNameText", &Hud::levelNameText_)
        .field("levelNameLabel", &Hud::levelNameLabel_)
        .method("HideControls", &Hud::hideControls);
}

// A piece that was never given or is already destroyed is passed over, so callers need no checks.
void Hud::show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.tryGet())
        g->setActive(on);
}

void Hud::setPause(bool paused) {
    paused_ = paused;
    show(pauseScreen_, paused);
}

void Hud::hideControls() {
    setArrowsActive(false);
    setButtonsActive(false);
    setJoystickActive(false);
}

void Hud::onEvent(const EngineEvent& e) {
    if (e.type == EngineEventType::Pause)
        setPause(true);
    else if (e.type == EngineEventType::UnPause)
        setPause(false);
}

void Hud::onEvent(const LevelNameEvent& e) {
    levelName_ = e.levelName;
    if (engine::TextRenderer* t = levelNameText_.tryGet())
        t->setText(levelName_);
    if (engine::Text* t = levelNameLabel_.tryGet())
        t->setText(levelName_);
}

void Hud::onCreate() {
    // The pause screen starts hidden whatever state it was authored in.
    setPause(false);
}

void Hud::onEnable() {
    instance_ = this;
    EventBus::listen<EngineEvent>(this);
    EventBus::listen<LevelNameEvent>(this);
}

void Hud::onDisable() {
    EventBus::stopListening<EngineEvent>(this);
    EventBus::stopListening<LevelNameEvent>(this);
    // Another HUD may have been enabled since and taken the slot; it must stay reachable.
    if (instance_.tryGet() == this)
        instance_.reset();
}

}  // namespace kit
