/*
 * Caches the engine's shared Input per manager and passes on-screen presses back to it. Each
 * getter calls refresh(), which polls Input once per frame unless switching detection forces
 * another read. Presses and releases bypass that cache: they go to Input and are noted in
 * ownHolds_, so disabling the manager can undo them. Enabled managers sit in a list that
 * forPlayer() searches; the player id selects a manager there and does not filter what is read
 * from Input.
 */
#include "kit/input/input_manager.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/types/type_builder.hpp"

namespace kit {

std::string_view buttonStateName(ButtonState state) {
    switch (state) {
        case ButtonState::Off:
            return "Off";
        case ButtonState::Down:
            return "Down";
        case ButtonState::Pressed:
            return "Pressed";
        case ButtonState::Up:
            return "Up";
    }
    return "?";
}

namespace {

// The first match wins, so the order of the tests settles overlaps: a control both down and held
// on its first frame reads Down, and Up is reported only when it is neither.
ButtonState stateOf(const engine::Input& in, engine::Control c) {
    if (in.down(c))
        return ButtonState::Down;
    if (in.held(c))
        return ButtonState::Pressed;
    if (in.up(c))
        return ButtonState::Up;
    return ButtonState::Off;
}

}  // namespace

void InputManager::describe(engine::TypeBuilder<InputManager>& t) {
    t.field("playerId", &InputManager::playerId_, "characters with this player id are steered")
        .field("inputDetectionActive", &InputManager::detection_, "read input at all")
        .method("SetInputDetectionActive", &InputManager::setInputDetectionActive)
        .method("SetHorizontalMovement", &InputManager::setHorizontalMovement)
        .method("LeftArrowDown", &InputManager::leftArrowDown)
        .method("LeftArrowUp", &InputManager::leftArrowUp)
        .method("RightArrowDown", &InputManager::rightArrowDown)
        .method("RightArrowUp", &InputManager::rightArrowUp)
        .method("JumpButtonDown", &InputManager::jumpButtonDown)
        .method("JumpButtonUp", &InputManager::jumpButtonUp)
        .method("CameraButtonDown", &InputManager::cameraButtonDown)
        .method("CameraButtonUp", &InputManager::cameraButtonUp)
        .method("SwapButtonDown", &InputManager::swapButtonDown)
        .method("SwapButtonUp", &InputManager::swapButtonUp)
        .method("PauseButtonPressed", &InputManager::pauseButtonPressed);
}

std::vector<InputManager*>& InputManager::live() {
    static std::vector<InputManager*> managers;
    return managers;
}

// Searches in the order of enabling, so of two managers with the same id the one enabled first
// answers until it is disabled.
InputManager* InputManager::forPlayer(std::string_view playerId) {
    for (InputManager* m : live()) {
        if (m->playerId_ == playerId)
            return m;
    }
    return nullptr;
}

void InputManager::onEnable() {
    live().push_back(this);
}

void InputManager::onDisable() {
    std::erase(live(), this);
    // Holds left in Input would keep their controls pressed with no manager to release them. The
    // list is cleared even without a current Input, so a later enable starts with no holds.
    if (auto* in = engine::Input::tryCurrent()) {
        for (engine::Control c : ownHolds_)
            in->releaseControl(c);
    }
    ownHolds_.clear();
}

void InputManager::refresh() const {
    const std::uint64_t frame = engine::Time::frameCount();
    // everRead_ covers the first call: readFrame_ starts at 0, so a first read on frame 0 would
    // otherwise look already done.
    if (everRead_ && frame == readFrame_)
        return;
    everRead_ = true;
    readFrame_ = frame;
    const engine::Input* in = engine::Input::tryCurrent();
    if (!detection_ || !in) {
        movement_ = {};
        jump_ = camera_ = pause_ = swap_ = {};
        return;
    }
    movement_ = in->movement();
    // Each axis is limited separately: (1.4, -0.3) becomes (1, -0.3), while a full diagonal stays
    // (1, 1), about 1.41 long.
    movement_.x = std::clamp(movement_.x, -1.0f, 1.0f);
    movement_.y = std::clamp(movement_.y, -1.0f, 1.0f);
    jump_.state = stateOf(*in, engine::Control::Jump);
    camera_.state = stateOf(*in, engine::Control::Camera);
    swap_.state = stateOf(*in, engine::Control::Swap);
    pause_.state = stateOf(*in, engine::Control::Pause);
}

engine::Vector2 InputManager::primaryMovement() const {
    refresh();
    return movement_;
}

const InputButton& InputManager::jumpButton() const {
    refresh();
    return jump_;
}

const InputButton& InputManager::cameraButton() const {
    refresh();
    return camera_;
}

const InputButton& InputManager::pauseButton() const {
    refresh();
    return pause_;
}

const InputButton& InputManager::swapButton() const {
    refresh();
    return swap_;
}

void InputManager::setHorizontalMovement(float x) {
    // Reads the frame first; otherwise the next getter would refresh and overwrite this x.
    refresh();
    movement_.x = std::clamp(x, -1.0f, 1.0f);
}

void InputManager::setInputDetectionActive(bool active) {
    detection_ = active;
    // Re-read now, so the switch reaches readers of this very frame.
    everRead_ = false;
    refresh();
}

void InputManager::setJoystick(engine::Vector2 stick) {
    if (auto* in = engine::Input::tryCurrent())
        in->setVirtualStick(stick);
}

void InputManager::press(engine::Control c) {
    // A control is held once per manager: a second press without a release would need two
    // releases on the engine side.
    if (std::find(ownHolds_.begin(), ownHolds_.end(), c) != ownHolds_.end())
        return;
    if (auto* in = engine::Input::tryCurrent()) {
        in->pressControl(c);
        ownHolds_.push_back(c);
    }
}

void InputManager::release(engine::Control c) {
    auto it = std::find(ownHolds_.begin(), ownHolds_.end(), c);
    if (it == ownHolds_.end())
        return;
    ownHolds_.erase(it);
    if (auto* in = engine::Input::tryCurrent())
        in->releaseControl(c);
}

void InputManager::pauseButtonPressed() {
    // A tap leaves nothing in ownHolds_, so no matching release is owed.
    if (auto* in = engine::Input::tryCurrent())
        in->tapControl(engine::Control::Pause);
}

}  // namespace kit
