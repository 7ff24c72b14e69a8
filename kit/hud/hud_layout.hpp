#pragma once

#include <string>

#include "kit/input/touch_controls.hpp"

namespace engine {
class Canvas;
class EventSystem;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace kit {

class Hud;

// The level's HUD built in code: a screen-overlay canvas with the on-screen controls, the
// level-name label at the top and the pause screen (a dim backdrop that also stops touches
// reaching the controls, and a centred panel with a title). The panel's `content` is left
// empty for the game's session to fill with its buttons. A Hud on the canvas object drives it.
struct HudLayout {
    struct Options {
        TouchControls::Options controls;
        std::string pauseTitle = "Paused";
        int sortingOrder = 10;
        // Adds an EventSystem next to the canvas; leave off when the scene already has one.
        bool eventSystem = true;
    };

    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    Hud* hud = nullptr;
    TouchControls controls;
    engine::GameObject* pauseScreen = nullptr;
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* pauseContent = nullptr;
    engine::Text* pauseTitle = nullptr;
    engine::Text* levelName = nullptr;

    static HudLayout build(engine::Scene* scene, const Options& options);
    static HudLayout build(engine::Scene* scene) { return build(scene, Options{}); }
};

}  // namespace kit
