/*
 * Replays a time-sorted copy of a script's events into an Input as the clock given by the caller
 * passes them. One cursor walks the list and only moves on, so the clock is expected to run
 * forward. Drags outlive the call that starts them: they wait in a list of their own, and each
 * later feed advances them before it takes new events.
 */
#include "engine/input/input_script_player.hpp"

#include <algorithm>
#include <utility>

#include "engine/input/input.hpp"
#include "engine/util/log.hpp"

namespace engine {

namespace {

// Frame times are sums of float steps; an event written at 1.0 is due in the frame at 0.9999999.
constexpr double kDueEpsilon = 1e-6;

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script) : events_(script.events()) {
    // Stable, because a down and an up written for the same second must stay in that order.
    std::stable_sort(
        events_.begin(), events_.end(),
        [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.seconds < b.seconds; });
}

std::int64_t InputScriptPlayer::freeDragFinger() const {
    // Takes the highest id no active drag holds: with the base id and the one below it in use, the
    // result is base - 2. An id is free again once its drag is erased.
    for (std::int64_t id = Input::kScriptDragTouchId;; --id) {
        if (std::none_of(drags_.begin(), drags_.end(),
                         [id](const Drag& d) { return d.finger == id; }))
            return id;
    }
}

void InputScriptPlayer::moveDrags(Input& input, double unscaledNow) {
    for (auto it = drags_.begin(); it != drags_.end();) {
        const InputScriptEvent& e = it->event;
        const double end = e.seconds + e.duration;
        // Testing for the end first also keeps a drag of zero duration away from the division
        // below.
        if (unscaledNow + kDueEpsilon >= end) {
            // A long frame may skip the rest of the path, so the finger is moved to the exact end
            // before it lifts.
            input.fingerMoved(it->finger, e.to);
            input.fingerUp(it->finger, e.to);
            it = drags_.erase(it);
            continue;
        }
        // The fraction of the way covered: a drag from 2.0 lasting 0.5 is at 0.2 when the clock
        // reads 2.1.
        const float f =
            static_cast<float>(std::clamp((unscaledNow - e.seconds) / e.duration, 0.0, 1.0));
        input.fingerMoved(it->finger, e.point + (e.to - e.point) * f);
        ++it;
    }
}

void InputScriptPlayer::feed(Input& input, double unscaledNow) {
    // Drags begun in earlier frames move on first; one due now goes down where it starts.
    moveDrags(input, unscaledNow);
    while (next_ < events_.size() && events_[next_].seconds <= unscaledNow + kDueEpsilon) {
        const InputScriptEvent& e = events_[next_++];
        bool& holding = holding_[static_cast<std::size_t>(e.control)];
        switch (e.kind) {
            case InputScriptEvent::Kind::Down:
                // A repeated down is ignored, so one press is matched by one release however often
                // the script repeats either.
                if (!holding) {
                    holding = true;
                    input.pressControl(e.control);
                }
                break;
            case InputScriptEvent::Kind::Up:
                if (holding) {
                    holding = false;
                    input.releaseControl(e.control);
                }
                break;
            case InputScriptEvent::Kind::Tap:
                input.tapControl(e.control);
                break;
            case InputScriptEvent::Kind::PointerTap:
                input.tapPointer(e.point);
                break;
            case InputScriptEvent::Kind::PointerDrag: {
                const std::int64_t finger = freeDragFinger();
                input.fingerDown(finger, e.point);
                // The first move comes with the next feed, so even a drag of zero duration stays
                // down between two calls.
                drags_.push_back({finger, e});
                break;
            }
            case InputScriptEvent::Kind::App:
                if (appEvents_)
                    appEvents_(e.app);
                else
                    Log::warning("input script: '{}' has nowhere to go; dropped",
                                 InputScript::formatLine(e));
                break;
        }
    }
}

}  // namespace engine
