/*
 * Gathers key, pointer, touch, pad and scripted input as it arrives and turns it into one steady
 * snapshot per frame. SDL events and direct feeds change raw state and set latches; the
 * game-facing state is rebuilt in beginFrame(). That call lets the script player feed first, then
 * combines all sources into held, down and up states, axes, pointer and touches, and lastly shows
 * the result to the recorder. The latches keep a press that starts and ends between two frames
 * visible for one frame.
 */
#include "engine/input/input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/application.hpp"
#include "engine/input/dead_zone.hpp"
#include "engine/input/input_recorder.hpp"
#include "engine/input/input_script_player.hpp"
#include "engine/util/log.hpp"

namespace engine {

namespace {

// Set by the newest Input; each instance remembers the one before it and puts it back when
// destroyed, so nested instances work like a stack.
Input* gCurrent = nullptr;

constexpr std::size_t axisIndex(GamepadAxis a) {
    return static_cast<std::size_t>(a);
}

// Raw joysticks have no layout to go by; the first buttons are usually the face buttons, then
// the shoulders, then select and start.
constexpr std::array<GamepadButton, 8> kRawButtonLayout = {GamepadButton::A,
                                                           GamepadButton::B,
                                                           GamepadButton::X,
                                                           GamepadButton::Y,
                                                           GamepadButton::LeftShoulder,
                                                           GamepadButton::RightShoulder,
                                                           GamepadButton::Back,
                                                           GamepadButton::Start};
constexpr std::array<GamepadAxis, 4> kRawAxisLayout = {GamepadAxis::LeftX, GamepadAxis::LeftY,
                                                       GamepadAxis::RightX, GamepadAxis::RightY};

// A Sint16 goes down to -32768, which divided by 32767 falls just below -1, hence the clamp.
float normalisedAxis(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

Input::Input() : previous_(gCurrent) {
    gCurrent = this;
}

// The hook goes first because its callback captures this. Pads are closed while the SDL subsystem
// behind their handles is still running.
Input::~Input() {
    detach();
    for (auto& [id, pad] : pads_)
        closePad(pad);
    if (gamepadsOwned_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (gCurrent == this)
        gCurrent = previous_;
}

Input* Input::tryCurrent() {
    return gCurrent;
}

Input& Input::current() {
    if (!gCurrent)
        throw std::logic_error("no Input exists");
    return *gCurrent;
}

// The callback keeps a reference to app, so app must outlive the hook or detach() must be called
// first.
void Input::attach(Application& app) {
    hook_ = FrameHook(app, AppPhase::FrameStart,
                      [this, &app] { beginFrame(app.timeState().unscaledTime); });
}

void Input::detach() {
    hook_.remove();
}

// Takes ownership and replaces any earlier player; a null pointer ends scripted feeding.
void Input::setScriptPlayer(std::unique_ptr<InputScriptPlayer> player) {
    player_ = std::move(player);
}

void Input::setRecorder(std::unique_ptr<InputRecorder> recorder) {
    recorder_ = std::move(recorder);
}

// --- frame ---------------------------------------------------------------------------------

bool Input::digitalSource(Control c) const {
    const auto i = static_cast<std::size_t>(c);
    // Holds are counted, so a control pressed by two feeders stays down until both release it. A
    // latch counts as held even if the key is already up again.
    if (virtualHolds_[i] > 0 || latched_[i])
        return true;
    for (int key : bindings_.keys(c)) {
        if (heldKeys_.count(key))
            return true;
    }
    // All connected pads drive the same controls; a button on any of them is enough.
    for (const auto& [id, pad] : pads_) {
        for (GamepadButton b : bindings_.buttons(c)) {
            if (pad.buttons[static_cast<std::size_t>(b)])
                return true;
        }
    }
    return false;
}

// Reads leftStick_, so advanceSticks() must have run earlier in the frame. The two directions are
// tested separately, and controls other than the four directions never come from the stick.
bool Input::stickSource(Control c) const {
    const Vector2 s = leftStick_;
    switch (c) {
        case Control::Left:
            return s.x <= -kStickPressThreshold;
        case Control::Right:
            return s.x >= kStickPressThreshold;
        case Control::Up:
            return s.y >= kStickPressThreshold;
        case Control::Down:
            return s.y <= -kStickPressThreshold;
        default:
            return false;
    }
}

void Input::beginFrame(double unscaledNow) {
    // Feeding comes before anything is evaluated, so what the script presses shows in this same
    // frame.
    if (player_)
        player_->feed(*this, unscaledNow);

    advanceSticks();

    std::array<bool, kControlCount> digital{};
    for (int i = 0; i < kControlCount; ++i) {
        const auto c = static_cast<Control>(i);
        auto& st = controls_[static_cast<std::size_t>(i)];
        // Kept apart from the stick, because the axes below give digital sources priority over it.
        digital[static_cast<std::size_t>(i)] = digitalSource(c);
        const bool raw = digital[static_cast<std::size_t>(i)] || stickSource(c);
        const bool wasHeld = st.held;
        // Edges come from comparing this frame with the last. A key tapped between frames gives
        // down and held now through its latch, then up in the next frame. A control released and
        // pressed again between two frames stays held, with no edge.
        st.down = !wasHeld && raw;
        st.up = wasHeld && !raw;
        st.held = raw;
    }
    // Cleared only after every control has been read; left set, a tap would hold its control for
    // good.
    latched_ = {};

    auto digitalAxis = [&](Control plus, Control minus) {
        return (digital[static_cast<std::size_t>(plus)] ? 1.0f : 0.0f) -
               (digital[static_cast<std::size_t>(minus)] ? 1.0f : 0.0f);
    };
    const float dx = digitalAxis(Control::Right, Control::Left);
    const float dy = digitalAxis(Control::Up, Control::Down);
    // A digital direction replaces the stick on its own axis only: with just Right held and the
    // stick at (-0.4, 0.7), the result is (1, 0.7). Left and Right together cancel to 0, and the
    // stick's x shows through.
    axes_ = Vector2(dx != 0.0f ? dx : leftStick_.x, dy != 0.0f ? dy : leftStick_.y);

    const bool wasPointerHeld = pointer_.held;
    // As with controls, a click that began and ended since the last frame is held for this one,
    // and its up edge follows in the next.
    const bool pointerNow = pointerRawHeld_ || pointerLatch_;
    pointer_.down = !wasPointerHeld && pointerNow;
    pointer_.up = wasPointerHeld && !pointerNow;
    pointer_.held = pointerNow;
    pointer_.position = pointerRawPosition_;
    pointerLatch_ = false;
    // The wheel has no held state: what was gathered since the last frame is shown once and then
    // reset.
    wheel_ = wheelLatch_;
    wheelLatch_ = Vector2();

    advanceTouches();

    // Keys and buttons without a binding count here too. anyHeld_ includes anyDown_, so a tap that
    // is already over still reads as held in its frame; sticks and triggers are not considered.
    anyDown_ = anyLatch_;
    bool anyPadButton = false;
    for (const auto& [id, pad] : pads_)
        anyPadButton = anyPadButton ||
                       std::find(pad.buttons.begin(), pad.buttons.end(), true) != pad.buttons.end();
    anyHeld_ = anyDown_ || !heldKeys_.empty() || pointerRawHeld_ || anyPadButton ||
               std::any_of(virtualHolds_.begin(), virtualHolds_.end(), [](int n) { return n > 0; });
    anyLatch_ = false;
    keyThisFrame_ = keyLatch_;
    keyLatch_.reset();

    // Runs last, so the recorder sees the finished state of this frame.
    if (recorder_)
        recorder_->capture(*this, unscaledNow);
}

void Input::beginFrame() {
    Application* app = Application::tryCurrent();
    // With no Application the time passed on is 0 on every call, so a script player or recorder
    // sees no time go by.
    beginFrame(app ? app->timeState().unscaledTime : 0.0);
}

void Input::advanceSticks() {
    // The virtual stick passes with a dead zone of 0 and is the first candidate. A pad's stick
    // takes over only when pushed further, so a resting pad cannot cancel one in use.
    Vector2 left = radialDeadZone(virtualStick_, 0.0f);
    Vector2 right;
    Vector2 triggers;
    for (const auto& [id, pad] : pads_) {
        // Unlike the sticks, each trigger is combined by itself, so a left pull on one pad and a
        // right pull on another both show.
        triggers.x = std::max(
            triggers.x, axialDeadZone(pad.axes[axisIndex(GamepadAxis::TriggerLeft)], deadZone_));
        triggers.y = std::max(
            triggers.y, axialDeadZone(pad.axes[axisIndex(GamepadAxis::TriggerRight)], deadZone_));
        // Devices report y down; play reads y up.
        const Vector2 l = radialDeadZone(
            {pad.axes[axisIndex(GamepadAxis::LeftX)], -pad.axes[axisIndex(GamepadAxis::LeftY)]},
            deadZone_);
        const Vector2 r = radialDeadZone(
            {pad.axes[axisIndex(GamepadAxis::RightX)], -pad.axes[axisIndex(GamepadAxis::RightY)]},
            deadZone_);
        // The whole vector comes from one device, never x from one and y from another. Squared
        // lengths order the same way as lengths and need no square root; on a tie the earlier
        // candidate stays.
        if (l.sqrMagnitude() > left.sqrMagnitude())
            left = l;
        if (r.sqrMagnitude() > right.sqrMagnitude())
            right = r;
    }
    leftStick_ = left;
    rightStick_ = right;
    triggers_ = triggers;
}

// A finger that goes down and up between two frames is still reported in steps: Began in the
// first, Ended in the second, gone in the third. The end must have been shown once before the
// entry is erased, which is why erasing comes first and looks at reportedEnd rather than lifted.
void Input::advanceTouches() {
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (it->second.reportedEnd)
            it = fingers_.erase(it);
        else
            ++it;
    }
    touches_.clear();
    for (auto& [id, f] : fingers_) {
        Touch t;
        t.id = id;
        t.position = f.position;
        // Tested before lifted, so that a very short touch never skips Began.
        if (f.fresh) {
            t.phase = TouchPhase::Began;
            f.fresh = false;
        } else {
            // Covers all moves since the last frame: from a frame position of x = 5, events at 10
            // and then 25 give a delta of 20.
            t.delta = f.position - f.framePosition;
            if (f.lifted) {
                t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                f.reportedEnd = true;
            } else {
                t.phase = t.delta == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        f.framePosition = f.position;
        touches_.push_back(t);
    }
}

// The pointer leads into touches_, which the next beginFrame() rebuilds, so it must not be kept
// past the frame. Returns nullptr for an id that is not listed.
const Touch* Input::touch(std::int64_t id) const {
    for (const auto& t : touches_) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

// --- feeds ---------------------------------------------------------------------------------

void Input::pressControl(Control c) {
    // Each call needs its own releaseControl(). The latch covers a release that comes before the
    // next frame.
    ++virtualHolds_[static_cast<std::size_t>(c)];
    latch(c);
    pressAny();
}

void Input::releaseControl(Control c) {
    auto& n = virtualHolds_[static_cast<std::size_t>(c)];
    // Stops at 0, since a negative count left by an extra release would swallow a later press.
    n = std::max(0, n - 1);
}

// Latches without adding a hold, so there is nothing to release: the control is held for one frame
// unless another source keeps it down.
void Input::tapControl(Control c) {
    latch(c);
    pressAny();
}

// Uses the finger path so that both the touch list and the pointer report the tap. If something
// else already holds the pointer, the tap appears only as a touch.
void Input::tapPointer(Vector2 logical) {
    fingerDown(kScriptTouchId, logical);
    fingerUp(kScriptTouchId, logical);
}

void Input::keyEvent(int scancode, bool pressed) {
    if (pressed) {
        // The insert fails for a key already held, so a repeated press sets no latch and does not
        // count as new.
        if (!heldKeys_.insert(scancode).second)
            return;
        // One key may serve several controls, and each of them gets its latch.
        for (int i = 0; i < kControlCount; ++i) {
            if (bindings_.hasKey(static_cast<Control>(i), scancode))
                latch(static_cast<Control>(i));
        }
        pressAny();
        // The first key pressed since the last frame wins; later ones in the same frame do not
        // replace it.
        if (!keyLatch_)
            keyLatch_ = scancode;
    } else {
        // The latches are left alone, so a key released before the next frame still registers.
        heldKeys_.erase(scancode);
    }
}

void Input::pointerPressed(std::int64_t owner, Vector2 logical) {
    // Whoever pressed first owns the pointer until release. A second finger is ignored here but
    // still listed as a touch.
    if (pointerRawHeld_ && pointerOwner_ != owner)
        return;
    pointerOwner_ = owner;
    pointerRawHeld_ = true;
    pointerLatch_ = true;
    pointerRawPosition_ = logical;
}

void Input::pointerReleased(std::int64_t owner, Vector2 logical) {
    if (!pointerRawHeld_ || pointerOwner_ != owner)
        return;
    pointerRawHeld_ = false;
    // Stored on release too, so the frame that reports the up edge has the place where the pointer
    // was lifted.
    pointerRawPosition_ = logical;
}

void Input::mouseMoved(Vector2 logical) {
    // With nothing pressed the mouse hovers freely, but it must not drag the pointer away from a
    // finger that owns it. The fingerMoved() call has an effect only while the left button is
    // down, as only then is there a mouse finger.
    if (!pointerRawHeld_ || pointerOwner_ == kMouseTouchId)
        pointerRawPosition_ = logical;
    fingerMoved(kMouseTouchId, logical);
}

void Input::mouseButton(bool pressed, Vector2 logical) {
    if (pressed)
        fingerDown(kMouseTouchId, logical);
    else
        fingerUp(kMouseTouchId, logical);
}

void Input::fingerDown(std::int64_t id, Vector2 logical) {
    Finger& f = fingers_[id];
    // An id can come back while its earlier entry is still in the map; the reset keeps the old
    // lifted and reportedEnd flags from ending the new touch.
    f = Finger{};
    f.position = f.framePosition = logical;
    pointerPressed(id, logical);
    pressAny();
}

void Input::fingerMoved(std::int64_t id, Vector2 logical) {
    const auto it = fingers_.find(id);
    // Moves after the lift are ignored, so the lift position is final.
    if (it == fingers_.end() || it->second.lifted)
        return;
    it->second.position = logical;
    if (pointerRawHeld_ && pointerOwner_ == id)
        pointerRawPosition_ = logical;
}

// Only marks the finger; advanceTouches() reports the end and erases the entry a call later. A
// second lift is ignored, so the first one decides between Ended and Canceled.
void Input::fingerUp(std::int64_t id, Vector2 logical, bool canceled) {
    const auto it = fingers_.find(id);
    if (it == fingers_.end() || it->second.lifted)
        return;
    it->second.position = logical;
    it->second.lifted = true;
    it->second.canceled = canceled;
    pointerReleased(id, logical);
}

// Clears raw state and leaves the reporting to the next beginFrame(), which derives the up edges
// and canceled touches from it. Pads stay connected, and latches already set still show for one
// frame.
void Input::releaseAll() {
    heldKeys_.clear();
    for (auto& [id, pad] : pads_) {
        pad.buttons = {};
        pad.axes = {};
    }
    for (auto& [id, f] : fingers_) {
        if (!f.lifted) {
            f.lifted = true;
            f.canceled = true;
        }
    }
    pointerRawHeld_ = false;
    // Scripted and on-screen holds belong to their feeders, which release them themselves.
}

// --- gamepads ------------------------------------------------------------------------------

void Input::connectGamepad(int id, std::string name, bool mapped) {
    // An id already in the map keeps its buttons, axes and handle; only name and mapping change.
    // Event code stores the SDL handle after this call.
    Pad& pad = pads_[id];
    pad.name = std::move(name);
    pad.mapped = mapped;
    Log::info("input: gamepad {} connected: {}{}", id, pad.name,
              mapped ? "" : " (no mapping; read as a generic joystick)");
}

void Input::disconnectGamepad(int id) {
    const auto it = pads_.find(id);
    // SDL can report the removal of a mapped pad both as a controller and as a joystick; the
    // second report finds nothing and ends here.
    if (it == pads_.end())
        return;
    closePad(it->second);
    Log::info("input: gamepad {} disconnected: {}", id, it->second.name);
    pads_.erase(it);
}

void Input::gamepadButton(int id, GamepadButton button, bool pressed) {
    const auto it = pads_.find(id);
    const auto b = static_cast<std::size_t>(button);
    // A negative value turns into a huge index in the cast, so this one comparison rejects both
    // ends of the range.
    if (it == pads_.end() || b >= it->second.buttons.size())
        return;
    bool& slot = it->second.buttons[b];
    // Only a change from up to down latches, so a repeated down event, or a hat report with an
    // unchanged direction, is not a new press.
    if (pressed && !slot) {
        for (int i = 0; i < kControlCount; ++i) {
            if (bindings_.hasButton(static_cast<Control>(i), button))
                latch(static_cast<Control>(i));
        }
        pressAny();
    }
    slot = pressed;
}

void Input::gamepadAxis(int id, GamepadAxis axis, float value) {
    const auto it = pads_.find(id);
    const auto a = axisIndex(axis);
    // NaN would pass through std::clamp and upset the comparisons in advanceSticks(), so a value
    // that is not finite is dropped and the last one kept.
    if (it == pads_.end() || a >= it->second.axes.size() || !std::isfinite(value))
        return;
    it->second.axes[a] = std::clamp(value, -1.0f, 1.0f);
}

std::vector<GamepadInfo> Input::gamepads() const {
    std::vector<GamepadInfo> out;
    for (const auto& [id, pad] : pads_)
        out.push_back({id, pad.name, pad.mapped});
    return out;
}

// SDL counts subsystem starts. Repeated calls start it once, matching the single quit in the
// destructor; after a failure the next call tries again.
bool Input::enableGamepads() {
    if (gamepadsOwned_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::error("input: gamepads are not available: {}", SDL_GetError());
        return false;
    }
    gamepadsOwned_ = true;
    return true;
}

// The handle has no type of its own, so mapped decides which SDL close call fits the way it was
// opened. Pads connected without a handle are skipped, and clearing it prevents a second close.
void Input::closePad(Pad& pad) {
    if (!pad.handle)
        return;
    if (pad.mapped)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.handle));
    else
        SDL_JoystickClose(static_cast<SDL_Joystick*>(pad.handle));
    pad.handle = nullptr;
}

void Input::handleGamepadEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
            if (!gc) {
                Log::warning("input: cannot open gamepad {}: {}", e.cdevice.which, SDL_GetError());
                return;
            }
            // The added event carries a device index, but all later events carry the instance id,
            // so the map is keyed by the latter.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
            if (pads_.count(id)) {
                // Already open (SDL repeats the add for pads present at start-up).
                SDL_GameControllerClose(gc);
                return;
            }
            const char* name = SDL_GameControllerName(gc);
            connectGamepad(id, name ? name : "gamepad", true);
            pads_[id].handle = gc;
            return;
        }
        case SDL_JOYDEVICEADDED: {
            // Pads with a mapping arrive as controller events as well.
            if (SDL_IsGameController(e.jdevice.which))
                return;
            SDL_Joystick* js = SDL_JoystickOpen(e.jdevice.which);
            if (!js) {
                Log::warning("input: cannot open joystick {}: {}", e.jdevice.which, SDL_GetError());
                return;
            }
            const int id = SDL_JoystickInstanceID(js);
            if (pads_.count(id)) {
                // SDL counts opens of the same device, so this undoes only the open above and
                // leaves the stored handle usable.
                SDL_JoystickClose(js);
                return;
            }
            const char* name = SDL_JoystickName(js);
            connectGamepad(id, name ? name : "joystick", false);
            pads_[id].handle = js;
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            disconnectGamepad(e.cdevice.which);
            return;
        case SDL_JOYDEVICEREMOVED:
            disconnectGamepad(e.jdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The cast relies on GamepadButton having the same order as SDL's own button list.
            // Extra SDL buttons past DpadRight are ignored.
            if (e.cbutton.button < kGamepadButtonCount)
                gamepadButton(e.cbutton.which, static_cast<GamepadButton>(e.cbutton.button),
                              e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            // Axes are cast the same way, so GamepadAxis must follow SDL's numbering.
            if (e.caxis.axis >= static_cast<int>(GamepadAxis::Count))
                return;
            const auto axis = static_cast<GamepadAxis>(e.caxis.axis);
            gamepadAxis(e.caxis.which, axis, normalisedAxis(e.caxis.value));
            return;
        }
        default:
            break;
    }

    // Raw joystick events: SDL sends them for mapped pads too, so only unmapped ones count.
    auto rawPad = [this](SDL_JoystickID id) -> Pad* {
        const auto it = pads_.find(id);
        return it != pads_.end() && !it->second.mapped ? &it->second : nullptr;
    };
    switch (e.type) {
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            // Buttons past the end of the table are dropped; raw button 6, for example, acts as
            // Back.
            if (rawPad(e.jbutton.which) && e.jbutton.button < kRawButtonLayout.size())
                gamepadButton(e.jbutton.which, kRawButtonLayout[e.jbutton.button],
                              e.type == SDL_JOYBUTTONDOWN);
            return;
        case SDL_JOYAXISMOTION:
            if (rawPad(e.jaxis.which) && e.jaxis.axis < kRawAxisLayout.size())
                gamepadAxis(e.jaxis.which, kRawAxisLayout[e.jaxis.axis],
                            normalisedAxis(e.jaxis.value));
            return;
        case SDL_JOYHATMOTION: {
            if (!rawPad(e.jhat.which) || e.jhat.hat != 0)
                return;
            // The hat value is a bit mask of its whole state, so all four directions are sent each
            // time. Moving from up to up-right presses DpadRight, keeps DpadUp held and latches
            // nothing new for it.
            const Uint8 v = e.jhat.value;
            gamepadButton(e.jhat.which, GamepadButton::DpadUp, (v & SDL_HAT_UP) != 0);
            gamepadButton(e.jhat.which, GamepadButton::DpadDown, (v & SDL_HAT_DOWN) != 0);
            gamepadButton(e.jhat.which, GamepadButton::DpadLeft, (v & SDL_HAT_LEFT) != 0);
            gamepadButton(e.jhat.which, GamepadButton::DpadRight, (v & SDL_HAT_RIGHT) != 0);
            return;
        }
        default:
            return;
    }
}

// --- SDL events ----------------------------------------------------------------------------

Vector2 Input::windowToLogical(Vector2 window) const {
    // Without a converter, window coordinates are taken as logical ones.
    return toLogical_ ? toLogical_(window) : window;
}

void Input::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press.
            if (e.key.repeat == 0)
                keyEvent(static_cast<int>(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            return;
        case SDL_MOUSEWHEEL: {
            // Natural-scrolling systems flip the wheel; undo it so up is always up.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            mouseWheel(Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip);
            return;
        }
        case SDL_MOUSEMOTION:
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                mouseMoved(windowToLogical(
                    {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                return;
            const Vector2 p =
                windowToLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            // Only the left button drives the pointer. Others count as a press of anything when
            // they go down, and their release is ignored.
            if (e.button.button == SDL_BUTTON_LEFT)
                mouseButton(e.type == SDL_MOUSEBUTTONDOWN, p);
            else if (e.type == SDL_MOUSEBUTTONDOWN)
                pressAny();
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mouse is already the pointer; its copies as touches are dropped.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return;
            const Vector2 normalised(e.tfinger.x, e.tfinger.y);
            const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            auto deliver = [&](Vector2 p) {
                if (e.type == SDL_FINGERDOWN)
                    fingerDown(id, p);
                else if (e.type == SDL_FINGERMOTION)
                    fingerMoved(id, p);
                else
                    fingerUp(id, p);
            };
            // This converter takes the window fractions directly, so the window size is not
            // needed.
            if (touchToLogical_) {
                deliver(touchToLogical_(normalised));
                return;
            }
            // Finger positions are fractions of the window.
            Vector2 size = kLogicalSize;
            bool inWindow = false;
            if (SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID)) {
                int width = 0;
                int height = 0;
                SDL_GetWindowSize(w, &width, &height);
                size = Vector2(static_cast<float>(width), static_cast<float>(height));
                inWindow = true;
            }
            // In a window 1280 wide, x = 0.5 becomes 640 and then goes through windowToLogical().
            // If SDL finds no window, the fraction is scaled by kLogicalSize and passed on without
            // that conversion.
            const Vector2 at(normalised.x * size.x, normalised.y * size.y);
            deliver(inWindow ? windowToLogical(at) : at);
            return;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window has focus never report their release here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                releaseAll();
            return;
        default:
            handleGamepadEvent(e);
            return;
    }
}

}  // namespace engine
