#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/input/control.hpp"
#include "engine/input/input_script.hpp"

namespace engine {

class Input;

// Plays an input script into an Input: each frame, every event whose time has come is applied
// (in time order, ties in the order written). Controls pressed by the script are its own holds,
// so keys and on-screen controls keep working alongside it. App events (focus, background) go to
// the sink, which hands them on the way the system's own arrive.
class InputScriptPlayer {
public:
    using AppEventSink = std::function<void(AppEvent)>;

    explicit InputScriptPlayer(InputScript script);

    // Without a sink, app events are dropped with a warning.
    void setAppEventSink(AppEventSink sink) { appEvents_ = std::move(sink); }

    // Applies the events due at `unscaledNow` (seconds since the run started).
    void feed(Input& input, double unscaledNow);
    bool finished() const { return next_ >= events_.size(); }
    std::size_t remaining() const { return events_.size() - next_; }

private:
    std::vector<InputScriptEvent> events_;
    std::size_t next_ = 0;
    std::array<bool, kControlCount> holding_{};
    AppEventSink appEvents_;
};

}  // namespace engine
