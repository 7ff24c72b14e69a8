#pragma once

#include <string>

#include "engine/math/vector2.hpp"

namespace engine {
class GameObject;
class CanvasGroup;
}  // namespace engine

namespace kit {

class Joystick;
class TouchButton;

// The standard on-screen control layout, built under a screen canvas: the left and right arrows
// bottom-left (or the joystick in their place), jump, camera and swap bottom-right, pause
// top-right.
// Arrows, buttons and joystick each sit under their own CanvasGroup object so the HUD can hide
// a whole set; pause stays outside them, since a game is paused whatever the steering mode.
struct TouchControls {
    struct Options {
        std::string playerId = "Player1";
        // Shows the joystick group instead of the arrows.
        bool joystick = false;
        // Control sizes in canvas units (reference resolution 1920x1080).
        float buttonSize = 180.0f;
        float margin = 48.0f;
        float joystickRadius = 110.0f;
    };

    engine::GameObject* arrows = nullptr;
    engine::GameObject* buttons = nullptr;
    engine::GameObject* joystickGroup = nullptr;
    TouchButton* left = nullptr;
    TouchButton* right = nullptr;
    TouchButton* jump = nullptr;
    TouchButton* camera = nullptr;
    TouchButton* pause = nullptr;
    // Off until a level with two figures shows it.
    TouchButton* swap = nullptr;
    Joystick* joystick = nullptr;

    // `canvas` is an object with a Canvas (or under one) covering the screen.
    static TouchControls build(engine::GameObject& canvas, const Options& options);
    static TouchControls build(engine::GameObject& canvas) { return build(canvas, Options{}); }
};

}  // namespace kit
