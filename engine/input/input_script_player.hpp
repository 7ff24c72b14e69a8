#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/control.hpp"
#include "engine/input/input_script.hpp"

namespace engine {

class Input;

// Plays an input script into an Input: each frame, every event whose time has come is applied
// (in time order, ties in the order written). Controls pressed by the script are its own holds,
// so keys and on-screen controls keep working alongside it. App events (focus, background) go to
// the sink, which hands them on the way the system's own arrive. A drag is a finger of its own
// (Input::kScriptDragTouchId, then the ids below it while several overlap) that follows its
// line frame by frame and lifts at the end point in the frame its time is up.
class InputScriptPlayer {
public:
    using AppEventSink = std::function<void(AppEvent)>;

    explicit InputScriptPlayer(InputScript script);

    // Without a sink, app events are dropped with a warning.
    void setAppEventSink(AppEventSink sink) { appEvents_ = std::move(sink); }

    // Applies the events due at `unscaledNow` (seconds since the run started).
    void feed(Input& input, double unscaledNow);
    bool finished() const { return next_ >= events_.size() && drags_.empty(); }
    std::size_t remaining() const { return events_.size() - next_; }

    // Drags whose finger is still down.
    std::size_t activeDrags() const { return drags_.size(); }

private:
    struct Drag {
        std::int64_t finger = 0;
        InputScriptEvent event;
    };
    void moveDrags(Input& input, double unscaledNow);
    std::int64_t freeDragFinger() const;

    std::vector<InputScriptEvent> events_;
    std::vector<Drag> drags_;
    std::size_t next_ = 0;
    std::array<bool, kControlCount> holding_{};
    AppEventSink appEvents_;
};

}  // namespace engine
