#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/app_event.hpp"
#include "engine/input/control.hpp"
#include "engine/input/input_script_error.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

// One timed event of an input script.
struct InputScriptEvent {
    enum class Kind { Down, Up, Tap, PointerTap, PointerDrag, App };

    double seconds = 0.0;  // unscaled time since the run started
    Kind kind = Kind::Tap;
    Control control = Control::Jump;     // for Down, Up and Tap
    Vector2 point;                       // for PointerTap and where a PointerDrag starts
    Vector2 to;                          // where a PointerDrag ends
    double duration = 0.0;               // how long a PointerDrag takes, in seconds
    AppEvent app = AppEvent::FocusLost;  // for App

    bool operator==(const InputScriptEvent&) const = default;
};

// A timed list of control presses, pointer taps and app events, one per line:
//   <seconds> down|up|tap <control>     control: left right jump camera pause
//   <seconds> tap <x> <y>               a pointer tap in logical pixels
//   <seconds> drag <x> <y> <x2> <y2> <s>  a finger down at (x, y), moved in a straight line to
//                                       (x2, y2) over s seconds and lifted there
//   <seconds> focus lost|gained         the window loses or gains the focus
//   <seconds> background|foreground     the game goes to the background or comes back
// Blank lines and lines starting with '#' are skipped; text after '#' ends a line.
class InputScript {
public:
    // Throws InputScriptError for the first bad line.
    static InputScript parse(std::string_view text, std::string_view sourceName);
    // Throws InputScriptError (line 0 when the file cannot be read or is a folder).
    static InputScript load(const std::filesystem::path& path);

    // The events in the order written.
    const std::vector<InputScriptEvent>& events() const { return events_; }
    void add(InputScriptEvent event) { events_.push_back(event); }

    std::string serialise() const;
    // One line without the line break; times and points keep enough digits to read back
    // exactly.
    static std::string formatLine(const InputScriptEvent& event);

private:
    std::vector<InputScriptEvent> events_;
};

}  // namespace engine
