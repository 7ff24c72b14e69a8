/*
 * Starts coroutine stacks for components, resumes them as their waits end, and tears them down
 * when they finish, fail, are stopped or lose their host. start() runs the first step at once;
 * later steps come from resumePass(), which asks hostGone() and ready() before it calls step().
 * Resumed code can call back into the scheduler, so depth_ counts nested work and sweep() erases
 * entries only when it is back at zero. For the same reason a running entry is only marked
 * cancelled, and its frames are destroyed after it suspends.
 */
#include "engine/core/routine_scheduler.hpp"

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// Guards against a clock sum landing a hair below the target.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    clear();
}

RoutineHandle RoutineScheduler::start(Component& host, Routine routine) {
    GameObject* object = host.gameObject();
    if (!host.alive()) {
        Log::error("cannot start a routine on {}: it has been destroyed", host.typeName());
        return {};
    }
    if (!object || !object->activeInHierarchy()) {
        Log::error("cannot start a routine on {} of '{}': the object is switched off",
                   host.typeName(), object ? object->name() : std::string("(none)"));
        return {};
    }
    if (!routine.valid())
        return {};
    auto owned = std::make_unique<Entry>();
    Entry& e = *owned;
    e.id = nextId_++;
    e.host = &host;
    e.hostLine = host.lifeline();
    e.hostDeactivations = object->deactivationCount();
    // The entry owns the frame from here on, so step() or destroyEntry() has to destroy it.
    e.stack.push_back(routine.release());
    entries_.push_back(std::move(owned));
    ++host.routineCount_;
    // Copied now, because sweep() may free the entry if the routine already ended in its first
    // step.
    std::uint64_t id = e.id;
    if (!step(e))
        destroyEntry(e);
    sweep();
    return RoutineHandle(id);
}

bool RoutineScheduler::hostGone(const Entry& e) const {
    // The host pointer may dangle by now. The entry shares ownership of the lifeline, so that is
    // read before e.host is followed.
    if (!e.hostLine->alive)
        return true;
    GameObject* o = e.host->gameObject();
    // Comparing counts catches an object that was switched off and on again between steps:
    // recorded as 2 and now 3, the routine ends although the object is active.
    return !o || !o->activeInHierarchy() || o->deactivationCount() != e.hostDeactivations;
}

bool RoutineScheduler::step(Entry& e) {
    e.running = true;
    ++depth_;
    bool waiting = false;
    // Checked again before each resume, since the code just run may have stopped this routine or
    // switched its host off.
    while (!e.cancelled && !hostGone(e) && !e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        h.resume();
        Routine::promise_type& p = h.promise();
        if (p.error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            Log::error("routine on {} of '{}' failed: {}",
                       e.hostLine->alive ? e.host->typeName() : std::string("(destroyed)"),
                       e.hostLine->alive && e.host->gameObject() ? e.host->gameObject()->name()
                                                                 : std::string("(destroyed)"),
                       what);
            // An error in a child ends the whole stack: no parent is resumed, and the caller's
            // destroyEntry() destroys the frames that are left.
            break;
        }
        if (h.done()) {
            h.destroy();
            e.stack.pop_back();
            continue;  // the parent, if any, goes on at once
        }
        if (p.child) {
            // The exchange empties p.child; a handle left there would be pushed again, already
            // destroyed, when the parent next suspends.
            e.stack.push_back(std::exchange(p.child, {}));
            continue;  // the child's first step runs at once
        }
        waiting = true;
        break;
    }
    --depth_;
    e.running = false;
    // A routine that stopped itself has suspended too, but must be reported as ended so that the
    // caller destroys it.
    return waiting && !e.cancelled;
}

void RoutineScheduler::destroyEntry(Entry& e) {
    // Cancelled with no frames means already destroyed, and going on would lower routineCount_
    // twice. A routine that ran to its end also has an empty stack but is not cancelled yet, so it
    // gets through.
    if (e.stack.empty() && e.cancelled)
        return;
    e.cancelled = true;
    // Take the frames out first: destroying one may run code that stops other routines.
    std::vector<Routine::Handle> frames;
    frames.swap(e.stack);
    ++depth_;
    // Innermost child first, as its frame may refer to objects held in the parent's.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        it->destroy();
    --depth_;
    if (e.hostLine->alive)
        --e.host->routineCount_;
}

void RoutineScheduler::stop(std::uint64_t id) {
    for (auto& e : entries_) {
        if (e->id == id && !e->cancelled) {
            if (e->running) {
                e->cancelled = true;  // destroyed once it suspends
            } else {
                destroyEntry(*e);
            }
            break;
        }
    }
    sweep();
}

void RoutineScheduler::stopAll(const Component& host) {
    // Loops by index and reads size() each time, because a frame's destructor may start routines
    // and make entries_ reallocate.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.host != &host || e.cancelled)
            continue;
        if (e.running) {
            e.cancelled = true;
        } else {
            destroyEntry(e);
        }
    }
    sweep();
}

bool RoutineScheduler::running(std::uint64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->id == id && !e->cancelled && !e->stack.empty() && !hostGone(*e);
    });
}

// Does not ask hostGone(), so a routine whose host went away still counts until it is destroyed,
// while running() already returns false for it.
std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&](const auto& e) { return !e->cancelled && !e->stack.empty(); }));
}

bool RoutineScheduler::ready(const Entry& e, bool endOfFramePass) const {
    // Only the innermost routine's wait matters, as its parents are held up behind it. The stack
    // must not be empty here.
    const Routine::promise_type& p = e.stack.back().promise();
    const TimeState& t = Application::current().timeState();
    if (p.wait.kind == RoutineWait::Kind::EndOfFrame) {
        // A wait begun inside the end-of-frame pass of frame 10 is held until that pass in frame
        // 11; one begun earlier in frame 10 is ready in the same frame's pass.
        return endOfFramePass && !(p.waitInEndOfFrame && p.waitFrame == t.frameCount);
    }
    // Other waits last at least until the next frame, even one of 0 seconds: begun in frame 10, it
    // is first considered in frame 11.
    if (endOfFramePass || p.waitFrame >= t.frameCount)
        return false;
    switch (p.wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return t.time + kTimeEpsilon >= p.waitStartGame + p.wait.seconds;
        case RoutineWait::Kind::RealSeconds:
            return t.unscaledTime + kTimeEpsilon >= p.waitStartReal + p.wait.seconds;
        case RoutineWait::Kind::Until:
            if (!p.wait.predicate)
                return true;
            try {
                return p.wait.predicate();
            } catch (const std::exception& ex) {
                Log::error("routine wait condition failed: {}", ex.what());
                // A condition that throws counts as met, so the routine goes on instead of logging
                // the error every frame.
                return true;
            }
        case RoutineWait::Kind::EndOfFrame:
            break;
    }
    return false;
}

void RoutineScheduler::resumeReady() {
    resumePass(false);
}

void RoutineScheduler::resumeEndOfFrame() {
    resumePass(true);
}

void RoutineScheduler::resumePass(bool endOfFrame) {
    inEndOfFrame_ = endOfFrame;
    ++depth_;
    // Routines started during the pass already ran their first step and wait for a later one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Entries live on the heap, so this pointer survives a reallocation of entries_ while
        // step() starts other routines.
        Entry* e = entries_[i].get();
        if (e->cancelled || e->running || e->stack.empty())
            continue;
        if (hostGone(*e)) {
            destroyEntry(*e);
            continue;
        }
        if (ready(*e, endOfFrame) && !step(*e))
            destroyEntry(*e);
    }
    --depth_;
    inEndOfFrame_ = false;
    sweep();
}

void RoutineScheduler::sweep() {
    if (depth_ > 0)
        return;
    // Keeps a nested sweep(), reached from a frame's destructor, from erasing entries under this
    // loop.
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.cancelled && !e.running)
            destroyEntry(e);
    }
    --depth_;
    std::erase_if(entries_, [](const auto& e) { return e->stack.empty() && !e->running; });
}

void RoutineScheduler::clear() {
    // The caller may be a routine (a shutdown from inside one): it ends once it suspends.
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.running) {
            e.cancelled = true;
        } else {
            destroyEntry(e);
        }
    }
    --depth_;
    sweep();
}

}  // namespace engine
