#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/frame_hook.hpp"
#include "engine/input/control.hpp"
#include "engine/input/gamepad_button.hpp"
#include "engine/input/key_bindings.hpp"
#include "engine/math/vector2.hpp"

union SDL_Event;

namespace engine {

class Application;
class InputRecorder;
class InputScriptPlayer;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen as seen in this frame. A finger that went down and up between two
// frames is Began in one frame and Ended in the next.
struct Touch {
    std::int64_t id = 0;
    Vector2 position;  // logical pixels of the 1920x1080 view, y down
    Vector2 delta;     // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

struct GamepadInfo {
    int id = 0;  // the device's instance id
    std::string name;
    bool mapped = true;  // false: a raw joystick read with a generic layout
};

// Keyboard, pointer (mouse and touch as one), multi-touch and gamepads, turned into per-frame
// control states. Events arrive at any time through handleEvent() (or the feed calls) and take
// effect at the next beginFrame(), so a whole frame sees one consistent state:
//   down(c)  pressed this frame      held(c)  pressed now (the down frame counts)
//   up(c)    released this frame
// A press and release between two frames is still seen: down (and held) in one frame, up in
// the next. Works without SDL initialised; gamepads need enableGamepads().
class Input {
public:
    // Logical ids of pointer sources that are not fingers, as they appear in touches().
    static constexpr std::int64_t kMouseTouchId = -1;
    static constexpr std::int64_t kScriptTouchId = -2;
    // The first scripted drag's finger; drags that overlap it take the ids below.
    static constexpr std::int64_t kScriptDragTouchId = -3;
    static constexpr float kDefaultDeadZone = 0.2f;
    // How far a stick must lean to count as pressing a direction (menus, Left/Right states).
    static constexpr float kStickPressThreshold = 0.5f;
    static constexpr Vector2 kLogicalSize{1920.0f, 1080.0f};

    // The newest Input becomes current until it is destroyed.
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input* tryCurrent();
    // Throws std::logic_error when there is none.
    static Input& current();

    KeyBindings& bindings() { return bindings_; }
    const KeyBindings& bindings() const { return bindings_; }
    void setBindings(KeyBindings bindings) { bindings_ = std::move(bindings); }

    // Window coordinates (as mouse events give them) to logical pixels; the window layer sets
    // it. Without one, window coordinates are taken as logical.
    void setWindowToLogical(std::function<Vector2(Vector2)> map) { toLogical_ = std::move(map); }
    // Touch positions come as fractions of the window, letterbox bars included; the window
    // layer knows where the view sits. Without one, the fractions scale over the window.
    void setTouchToLogical(std::function<Vector2(Vector2)> map) {
        touchToLogical_ = std::move(map);
    }

    // Advances every state to the new frame. `unscaledNow` is seconds since the run started;
    // scripts are fed and recordings written against it.
    void beginFrame(double unscaledNow);
    // The same at the current Application's unscaled time (0 without one).
    void beginFrame();
    // Calls beginFrame at the start of every frame of `app` (the FrameStart hook) until
    // detach() or this Input goes away.
    void attach(Application& app);
    void detach();

    // The window's event pump hands every event here.
    void handleEvent(const SDL_Event& event);

    // Control states of this frame.
    bool down(Control c) const { return state(c).down; }
    bool held(Control c) const { return state(c).held; }
    bool up(Control c) const { return state(c).up; }
    // Right minus left (and up minus down): keys and buttons give -1, 0 or 1, otherwise the
    // strongest stick, after its dead zone.
    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    Vector2 movement() const { return axes_; }
    // Any key, mouse button, pad button, finger or scripted press.
    bool anyKeyDown() const { return anyDown_; }
    bool anyKeyHeld() const { return anyHeld_; }
    // The first key pressed this frame, for menus that rebind keys.
    std::optional<int> keyPressedThisFrame() const { return keyThisFrame_; }
    bool keyHeld(int scancode) const { return heldKeys_.count(scancode) > 0; }

    // The pointer: the mouse, or the first finger down while no other one leads.
    Vector2 pointerPosition() const { return pointer_.position; }
    bool pointerDown() const { return pointer_.down; }
    bool pointerHeld() const { return pointer_.held; }
    bool pointerUp() const { return pointer_.up; }
    const std::vector<Touch>& touches() const { return touches_; }
    // Wheel notches turned since the last frame (x right, y away from the player).
    Vector2 scrollDelta() const { return wheel_; }
    const Touch* touch(std::int64_t id) const;

    // Feeds for scripts, on-screen controls and tests. Holds nest: a control pressed twice
    // needs two releases.
    void pressControl(Control c);
    void releaseControl(Control c);
    // Down this frame, up the next.
    void tapControl(Control c);
    void tapPointer(Vector2 logical);
    // An on-screen stick; counted like a pad's left stick (x right, y up, length <= 1).
    void setVirtualStick(Vector2 stick) { virtualStick_ = stick; }

    void keyEvent(int scancode, bool pressed);
    void mouseMoved(Vector2 logical);
    void mouseWheel(Vector2 notches) { wheelLatch_ = wheelLatch_ + notches; }
    void mouseButton(bool pressed, Vector2 logical);
    void fingerDown(std::int64_t id, Vector2 logical);
    void fingerMoved(std::int64_t id, Vector2 logical);
    void fingerUp(std::int64_t id, Vector2 logical, bool canceled = false);
    // Lets go of every key, pad button and finger (focus lost): held controls go up next
    // frame. Holds made through pressControl stay.
    void releaseAll();

    // Opens SDL's game controller subsystem; pads already plugged in arrive as add events.
    // False (and a logged error) when SDL cannot.
    bool enableGamepads();
    bool gamepadsEnabled() const { return gamepadsOwned_; }
    void setDeadZone(float deadZone) { deadZone_ = deadZone; }
    float deadZone() const { return deadZone_; }
    void connectGamepad(int id, std::string name, bool mapped);
    void disconnectGamepad(int id);
    void gamepadButton(int id, GamepadButton button, bool pressed);
    // Sticks in [-1, 1] with y down as the device reports it; triggers in [0, 1].
    void gamepadAxis(int id, GamepadAxis axis, float value);
    std::vector<GamepadInfo> gamepads() const;
    // The strongest stick over all pads, dead zone applied, y up.
    Vector2 leftStick() const { return leftStick_; }
    Vector2 rightStick() const { return rightStick_; }
    // Left and right triggers in [0, 1], dead zone applied, the strongest over all pads.
    Vector2 triggers() const { return triggers_; }

    // Owned helpers run inside beginFrame: the player before the states advance, the
    // recorder after.
    void setScriptPlayer(std::unique_ptr<InputScriptPlayer> player);
    InputScriptPlayer* scriptPlayer() const { return player_.get(); }
    void setRecorder(std::unique_ptr<InputRecorder> recorder);
    InputRecorder* recorder() const { return recorder_.get(); }

private:
    struct ControlState {
        bool down = false;
        bool held = false;
        bool up = false;
    };
    struct PointerState {
        Vector2 position;
        bool down = false;
        bool held = false;
        bool up = false;
    };
    struct Finger {
        Vector2 position;
        Vector2 framePosition;
        bool fresh = true;
        bool lifted = false;
        bool canceled = false;
        bool reportedEnd = false;
    };
    struct Pad {
        std::string name;
        bool mapped = true;
        void* handle = nullptr;  // the SDL controller or joystick, when opened here
        std::array<bool, kGamepadButtonCount> buttons{};
        std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};
    };

    const ControlState& state(Control c) const { return controls_[static_cast<std::size_t>(c)]; }
    bool digitalSource(Control c) const;
    bool stickSource(Control c) const;
    void latch(Control c) { latched_[static_cast<std::size_t>(c)] = true; }
    void pressAny() { anyLatch_ = true; }
    void pointerPressed(std::int64_t owner, Vector2 logical);
    void pointerReleased(std::int64_t owner, Vector2 logical);
    void advanceTouches();
    void advanceSticks();
    Vector2 windowToLogical(Vector2 window) const;
    void handleGamepadEvent(const SDL_Event& e);
    void closePad(Pad& pad);

    KeyBindings bindings_ = KeyBindings::defaults();
    std::function<Vector2(Vector2)> toLogical_;
    std::function<Vector2(Vector2)> touchToLogical_;

    std::array<ControlState, kControlCount> controls_{};
    std::array<bool, kControlCount> latched_{};
    std::array<int, kControlCount> virtualHolds_{};
    Vector2 axes_;
    bool anyDown_ = false;
    bool anyHeld_ = false;
    bool anyLatch_ = false;
    std::optional<int> keyThisFrame_;
    std::optional<int> keyLatch_;
    std::unordered_set<int> heldKeys_;

    PointerState pointer_;
    bool pointerRawHeld_ = false;
    bool pointerLatch_ = false;
    std::int64_t pointerOwner_ = kMouseTouchId;
    Vector2 pointerRawPosition_;
    Vector2 wheelLatch_;
    Vector2 wheel_;
    std::map<std::int64_t, Finger> fingers_;
    std::vector<Touch> touches_;

    std::map<int, Pad> pads_;
    float deadZone_ = kDefaultDeadZone;
    Vector2 leftStick_;
    Vector2 rightStick_;
    Vector2 triggers_;
    Vector2 virtualStick_;
    bool gamepadsOwned_ = false;

    std::unique_ptr<InputScriptPlayer> player_;
    std::unique_ptr<InputRecorder> recorder_;
    FrameHook hook_;
    Input* previous_ = nullptr;
};

}  // namespace engine
