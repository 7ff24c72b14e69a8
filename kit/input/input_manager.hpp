#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/input/control.hpp"
#include "engine/math/vector2.hpp"
#include "kit/input/input_button.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

// What one player steers with this frame: the primary movement and the jump, camera and pause
// buttons. It reads the engine's Input (keyboard, gamepads, scripts) once per frame, on first
// use, so every reader of a frame sees the same values.
//
// On-screen controls feed it through the press/release and joystick calls below: they go
// through the engine's Input like any other source, take effect at the next frame and keep
// working alongside keys and pads.
class InputManager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<InputManager>& t);

    // The enabled manager serving that player id, or null.
    static InputManager* forPlayer(std::string_view playerId);

    const std::string& playerId() const { return playerId_; }
    void setPlayerId(std::string id) { playerId_ = std::move(id); }

    // x and y in [-1, 1].
    engine::Vector2 primaryMovement() const;
    const InputButton& jumpButton() const;
    const InputButton& cameraButton() const;
    const InputButton& pauseButton() const;
    // Hands the player to the next figure (CharacterSwapManager reads it).
    const InputButton& swapButton() const;

    // Sets x until the next frame's read (the character stops running for this frame).
    void setHorizontalMovement(float x);
    // While off nothing is read: movement is 0 and every button Off.
    void setInputDetectionActive(bool active);
    bool inputDetectionActive() const { return detection_; }

    // Feeds for the on-screen controls.
    void setJoystick(engine::Vector2 stick);
    void leftArrowDown() { press(engine::Control::Left); }
    void leftArrowUp() { release(engine::Control::Left); }
    void rightArrowDown() { press(engine::Control::Right); }
    void rightArrowUp() { release(engine::Control::Right); }
    void jumpButtonDown() { press(engine::Control::Jump); }
    void jumpButtonUp() { release(engine::Control::Jump); }
    void cameraButtonDown() { press(engine::Control::Camera); }
    void cameraButtonUp() { release(engine::Control::Camera); }
    void swapButtonDown() { press(engine::Control::Swap); }
    void swapButtonUp() { release(engine::Control::Swap); }
    void pauseButtonPressed();

    void onEnable() override;
    void onDisable() override;

private:
    void refresh() const;
    void press(engine::Control c);
    void release(engine::Control c);

    static std::vector<InputManager*>& live();

    std::string playerId_ = "Player1";
    bool detection_ = true;

    mutable std::uint64_t readFrame_ = 0;
    mutable bool everRead_ = false;
    mutable engine::Vector2 movement_;
    mutable InputButton jump_;
    mutable InputButton camera_;
    mutable InputButton pause_;
    mutable InputButton swap_;
    // Presses this manager made on the engine's Input, let go when it is switched off.
    std::vector<engine::Control> ownHolds_;
};

}  // namespace kit
