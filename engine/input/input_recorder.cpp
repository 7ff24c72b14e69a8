/*
 * Turns the frame-by-frame state of an Input into lines that InputScript::parse can read back.
 * capture() follows the pointer first, with state kept between frames because tap or drag is
 * decided only at the lift, then writes control changes straight from the current frame. Both go
 * through write(), which gives up for good after the first stream error.
 */
#include "engine/input/input_recorder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "engine/input/control.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/util/log.hpp"

namespace engine {

namespace {

// The leading '#' makes the parser drop this line, so a recording loads as it stands.
constexpr const char* kHeader =
    "# recorded input: <seconds> down|up|tap <control>, <seconds> tap <x> <y>, "
    "<seconds> drag <x> <y> <x2> <y2> <seconds>";

}  // namespace

InputRecorder::InputRecorder(const std::filesystem::path& path)
    : file_(path, std::ios::binary | std::ios::trunc), out_(&file_), name_(path.string()) {
    if (!file_)
        throw std::runtime_error(fmt::format("{}: cannot create the input recording", name_));
    *out_ << kHeader << '\n' << std::flush;
}

InputRecorder::InputRecorder(std::ostream& out) : out_(&out), name_("input recording") {
    *out_ << kHeader << '\n' << std::flush;
}

void InputRecorder::write(const std::string& line) {
    if (failed_)
        return;
    *out_ << line << '\n' << std::flush;
    if (!*out_) {
        Log::error("{}: writing failed; recording stops", name_);
        failed_ = true;
        return;
    }
    ++lines_;
}

void InputRecorder::capturePointer(const Input& input, double unscaledNow) {
    const Vector2 at = input.pointerPosition();
    if (pressing_) {
        // Measured before the lift check, so movement in the lifting frame counts: a press at
        // (100, 100) that lifts at (130, 140) has strayed 50 pixels and becomes a drag.
        farthest_ = std::max(farthest_, Vector2::distance(at, pressPoint_));
        if (input.pointerUp() || !input.pointerHeld()) {
            pressing_ = false;
            InputScriptEvent e;
            e.seconds = pressAt_;
            e.point = pressPoint_;
            if (farthest_ > kDragPixels) {
                e.kind = InputScriptEvent::Kind::PointerDrag;
                e.to = at;
                e.duration = std::max(unscaledNow - pressAt_, 1e-6);
            } else {
                e.kind = InputScriptEvent::Kind::PointerTap;
            }
            write(InputScript::formatLine(e));
        }
    }
    // Must follow the lift handling: a new press in the same frame would otherwise overwrite the
    // start of the old one before it is written.
    if (input.pointerDown()) {
        pressing_ = true;
        pressAt_ = unscaledNow;
        pressPoint_ = at;
        farthest_ = 0.0f;
    }
}

void InputRecorder::capture(const Input& input, double unscaledNow) {
    // The pointer first: a press that lifts now is written with the earlier time it began.
    capturePointer(input, unscaledNow);
    for (Control c : kScriptControls) {
        InputScriptEvent e;
        e.seconds = unscaledNow;
        e.control = c;
        // Up goes before down, so a control released and pressed again within one frame ends with
        // its down line.
        if (input.up(c)) {
            e.kind = InputScriptEvent::Kind::Up;
            write(InputScript::formatLine(e));
        }
        if (input.down(c)) {
            e.kind = InputScriptEvent::Kind::Down;
            write(InputScript::formatLine(e));
        }
    }
}

}  // namespace engine
