/*
 * Records when a routine began waiting, and answers whether a started routine still runs.
 */
#include "engine/core/routine.hpp"

#include "engine/core/application.hpp"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(RoutineWait w) {
    wait = std::move(w);
    Application& app = Application::current();
    const TimeState& t = app.timeState();
    waitStartGame = t.time;
    waitStartReal = t.unscaledTime;
    waitFrame = t.frameCount;
    waitInEndOfFrame = app.routines().inEndOfFramePass();
    return {};
}

bool RoutineHandle::running() const {
    Application* app = Application::tryCurrent();
    // Id 0, a refused start, and the lack of a current application both read as not running.
    return id_ != 0 && app && app->routines().running(id_);
}

}  // namespace engine
