/*
 * Turns a frame's control changes and pointer press into input script lines, written through one
 * stream pointer that leads either to the recorder's own file or to a caller's stream. Both
 * constructors put a header line out first, then capture() builds events and hands them to
 * write(), which flushes each one and stops for good after the first failure.
 */
#include "engine/input/input_recorder.hpp"

#include <fmt/format.h>

#include <ostream>
#include <stdexcept>

#include "engine/input/control.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/util/log.hpp"

namespace engine {

namespace {

// The leading '#' makes InputScript::parse skip this line, so a recording can be played back
// unedited.
constexpr const char* kHeader =
    "# recorded input: <seconds> down|up|tap <control>, <seconds> tap <x> <y>";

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
    // The flush above makes a full disk show up at the line that hit it. A header that failed to
    // write is noticed here too, at the first event, because the stream stays in its failed state.
    if (!*out_) {
        Log::error("{}: writing failed; recording stops", name_);
        failed_ = true;
        return;
    }
    ++lines_;
}

void InputRecorder::capture(const Input& input, double unscaledNow) {
    for (Control c : kScriptControls) {
        InputScriptEvent e;
        e.seconds = unscaledNow;
        e.control = c;
        // Up goes before Down: both carry the same time and playback keeps the written order for
        // ties, so a held control released and pressed again within one frame ends up held.
        if (input.up(c)) {
            e.kind = InputScriptEvent::Kind::Up;
            write(InputScript::formatLine(e));
        }
        if (input.down(c)) {
            e.kind = InputScriptEvent::Kind::Down;
            write(InputScript::formatLine(e));
        }
    }
    if (input.pointerDown()) {
        InputScriptEvent e;
        e.seconds = unscaledNow;
        e.kind = InputScriptEvent::Kind::PointerTap;
        e.point = input.pointerPosition();
        write(InputScript::formatLine(e));
    }
}

}  // namespace engine
